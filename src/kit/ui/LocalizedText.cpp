#include "kit/ui/LocalizedText.h"

#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/Format.h"
#include "platform/localization/Localization.h"
#include "platform/log/Log.h"

namespace brindlemoor::kit {

void LocalizedText::SetTerm(std::string key, std::vector<std::string> values) {
    term = std::move(key);
    arguments = std::move(values);
    Show();
}

void LocalizedText::SetArguments(std::vector<std::string> values) {
    arguments = std::move(values);
    Show();
}

void LocalizedText::Inject(di::Resolver& resolver) {
    localization = &resolver.Resolve<localization::Localization>();
}

void LocalizedText::Awake() {
    ui::Text::Awake();
    languageChanges = localization->OnLanguageChanged().Subscribe([this](const std::string&) { Show(); });
    Show();
}

void LocalizedText::Show() {
    // Before injection there is nothing to look the term up in; Awake shows it.
    if (localization == nullptr || term.empty()) {
        return;
    }
    try {
        SetValue(localization->Text(term, arguments));
    } catch (const localization::FormatError& error) {
        log::Error(error.what(), GameObject().Name());
        SetValue(term);
    }
}

}  // namespace brindlemoor::kit
