#include <SDL_locale.h>
#include <SDL_stdinc.h>

#include "platform/localization/Locales.h"

namespace brindlemoor::localization {

std::vector<std::string> SystemLocales::Preferred() const {
    std::vector<std::string> found;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) {
        return found;
    }
    for (const SDL_Locale* at = locales; at->language != nullptr; ++at) {
        std::string locale = at->language;
        if (at->country != nullptr) {
            locale += "_";
            locale += at->country;
        }
        found.push_back(std::move(locale));
    }
    SDL_free(locales);
    return found;
}

}  // namespace brindlemoor::localization
