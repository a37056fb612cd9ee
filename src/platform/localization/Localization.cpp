#include "platform/localization/Localization.h"

#include <cctype>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/localization/Format.h"
#include "platform/localization/Locales.h"
#include "platform/log/Log.h"
#include "platform/services/Assets.h"

namespace brindlemoor::localization {

Localization::Localization(std::shared_ptr<const services::Assets> source, const Locales& locales)
    : assets(std::move(source)) {
    if (assets == nullptr) {
        throw std::invalid_argument("Localization needs the assets its tables come from");
    }
    if (!TryLoad(std::string(FallbackLanguage), fallback)) {
        throw services::AssetNotFound("texts/" + std::string(FallbackLanguage));
    }
    language = FallbackLanguage;
    for (const std::string& locale : locales.Preferred()) {
        if (SetLanguage(LanguageOf(locale))) {
            break;
        }
    }
}

bool Localization::SetLanguage(const std::string& wanted) {
    Table table;
    if (wanted != FallbackLanguage && (wanted.empty() || !TryLoad(wanted, table))) {
        return false;
    }
    const bool changed = wanted != language;
    language = wanted;
    texts = std::move(table);  // English needs none: the fallback is its table
    if (changed) {
        onLanguageChanged.OnNext(language);
    }
    return true;
}

std::string Localization::Text(const std::string& key) const {
    if (const auto found = texts.find(key); found != texts.end()) {
        return found->second;
    }
    if (const auto found = fallback.find(key); found != fallback.end()) {
        return found->second;
    }
    if (reportedMissing.insert(key).second) {
        log::Error("No text for the term \"" + key + "\" in \"" + language + "\"");
    }
    return key;
}

std::string Localization::Text(const std::string& key, const std::vector<std::string>& arguments) const {
    try {
        return Format(Text(key), arguments);
    } catch (const FormatError& error) {
        throw FormatError("The text of the term \"" + key + "\" in \"" + language +
                          "\" cannot be filled: " + error.what());
    }
}

std::string Localization::LanguageOf(std::string_view locale) {
    std::string language;
    for (const char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') {
            break;
        }
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return language;
}

bool Localization::TryLoad(const std::string& wanted, Table& table) const {
    // Only letters: a locale never reaches outside the texts folder.
    for (const char c : wanted) {
        if (std::isalpha(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    nlohmann::json document;
    try {
        document = assets->LoadJson("texts/" + wanted);
    } catch (const services::AssetNotFound&) {
        return false;
    }
    if (!document.is_object()) {
        throw std::runtime_error("The texts of \"" + wanted + "\" must be an object of keys and texts");
    }
    for (const auto& [key, value] : document.items()) {
        if (!value.is_string()) {
            throw std::runtime_error("The text of \"" + key + "\" in \"" + wanted + "\" is not a string");
        }
        table[key] = value.get<std::string>();
    }
    return true;
}

}  // namespace brindlemoor::localization
