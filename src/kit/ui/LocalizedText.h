#pragma once

#include <string>
#include <vector>

#include "platform/di/Injectable.h"
#include "platform/rx/Subscription.h"
#include "platform/ui/Text.h"

namespace brindlemoor::localization {
class Localization;
}

namespace brindlemoor::kit {

// A label whose text is a term of the game's texts (the Localization of the containers), filled
// with its arguments: the term "Game/level" ("Level {0}") with "3" shows "Level 3". It shows the
// term again whenever the language changes, so set the term, not the value. A text that cannot be
// filled with the arguments writes an error line naming the term and shows the term's key.
class LocalizedText : public ui::Text, public di::Injectable {
public:
    const std::string& Term() const { return term; }
    const std::vector<std::string>& Arguments() const { return arguments; }
    void SetTerm(std::string key, std::vector<std::string> values = {});
    void SetArguments(std::vector<std::string> values);

    void Inject(di::Resolver& resolver) override;
    void Awake() override;
    void OnDestroy() override { languageChanges.Dispose(); }

private:
    void Show();

    localization::Localization* localization = nullptr;
    std::string term;
    std::vector<std::string> arguments;
    rx::Subscription languageChanges;
};

}  // namespace brindlemoor::kit
