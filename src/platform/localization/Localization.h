#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace brindlemoor::services {
class Assets;
}

namespace brindlemoor::localization {

class Locales;

// The game's texts by key ("Game/title"), from one table per language: the data asset
// "texts/<language>" (assets/texts/en.json), an object of keys and texts. The language is the
// first of the player's preferred locales that has a table ("de_CH" looks for "de"), else English.
// A term missing from the language's table comes from the English one; a term missing from both
// shows its key, and the first time each such key is asked for an error line names it.
class Localization {
public:
    static constexpr std::string_view FallbackLanguage = "en";

    // Throws services::AssetNotFound when there is no English table, std::runtime_error when a
    // table is not an object of texts.
    Localization(const services::Assets& assets, const Locales& locales);

    const std::string& Language() const { return language; }
    // Switches to `language` when it has a table; false (and nothing changes) otherwise.
    bool SetLanguage(const std::string& language);

    // The text of `key` in the current language.
    std::string Text(const std::string& key) const;

    // "de" of "de_CH", "pt" of "pt-BR", lower case.
    static std::string LanguageOf(std::string_view locale);

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    bool TryLoad(const std::string& language, Table& table) const;

    const services::Assets& assets;
    std::string language;
    Table texts;
    Table fallback;
    mutable std::set<std::string, std::less<>> reportedMissing;
};

}  // namespace brindlemoor::localization
