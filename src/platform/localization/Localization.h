#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"

namespace brindlemoor::services {
class Assets;
}

namespace brindlemoor::localization {

class Locales;

// The game's texts by key ("Game/title"), from one table per language: the data asset
// "texts/<language>" (assets/texts/en.json), an object of keys and texts. The language is the
// first of the player's preferred locales that has a table ("de_CH" looks for "de"), else English.
// A term missing from the language's table comes from the English one; a term missing from both
// shows its key, and the first time each such key is asked for an error line names it. The game
// binds one in its project container. Main thread only.
class Localization {
public:
    static constexpr std::string_view FallbackLanguage = "en";

    // Throws services::AssetNotFound when there is no English table, std::runtime_error when a
    // table is not an object of texts.
    // It keeps the assets, to read the table of a language it switches to later.
    Localization(std::shared_ptr<const services::Assets> assets, const Locales& locales);

    const std::string& Language() const { return language; }
    // Switches to `language` when it has a table; false (and nothing changes) otherwise. A switch
    // to another language than the current one sends OnLanguageChanged with it.
    bool SetLanguage(const std::string& language);
    rx::Observable<std::string> OnLanguageChanged() const { return onLanguageChanged.AsObservable(); }

    // The text of `key` in the current language.
    std::string Text(const std::string& key) const;
    // The text of `key` filled with `arguments` (see Format). Throws FormatError naming the term and
    // the language when its text is not a valid template for them.
    std::string Text(const std::string& key, const std::vector<std::string>& arguments) const;

    // "de" of "de_CH", "pt" of "pt-BR", lower case.
    static std::string LanguageOf(std::string_view locale);

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    bool TryLoad(const std::string& language, Table& table) const;

    std::shared_ptr<const services::Assets> assets;
    std::string language;
    Table texts;
    Table fallback;
    mutable std::set<std::string, std::less<>> reportedMissing;
    rx::Subject<std::string> onLanguageChanged;
};

}  // namespace brindlemoor::localization
