/*
 * Reads the support address from a settings file, checks it and builds the mail link.
 * LoadContactAddress turns each kind of bad input into a ContactAddressError, and ContactMailLink
 * expects an address that has passed this check. UrlEncode prepares the link's body.
 */
#include "screens/ContactAddress.h"

#include <algorithm>
#include <cctype>

#include "platform/services/Assets.h"

namespace brindlemoor::screens {
namespace {

bool IsAsciiAlnum(char c) {
    // The cast is needed because std::isalnum is undefined for a negative char. The limit of 0x80
    // keeps out letters that a locale might add.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 0x80;
}

bool IsPlainAddress(const std::string& address) {
    const size_t at = address.find('@');
    // Refuses a missing '@', an empty part before it and a second '@'.
    if (at == std::string::npos || at == 0 || address.find('@', at + 1) != std::string::npos) {
        return false;
    }
    const std::string local = address.substr(0, at);
    const std::string domain = address.substr(at + 1);
    const bool localChars = std::all_of(local.begin(), local.end(), [](char c) {
        return IsAsciiAlnum(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
    });
    const bool domainChars = std::all_of(domain.begin(), domain.end(),
                                         [](char c) { return IsAsciiAlnum(c) || c == '-' || c == '.'; });
    const size_t dot = domain.find('.');
    return localChars && domainChars && dot != std::string::npos && domain.front() != '.' &&
           domain.back() != '.' && domain.find("..") == std::string::npos;
}

}  // namespace

std::string LoadContactAddress(const services::Assets& assets, const std::string& name) {
    const std::string file = "Contact settings " + name;
    nlohmann::json document;
    // A failed load is rethrown as the one error type callers have to catch, with the file's name
    // in front.
    try {
        document = assets.LoadJson(name);
    } catch (const std::exception& error) {
        throw ContactAddressError(file + ": " + error.what());
    }
    if (!document.is_object() || !document.contains("contactAddress")) {
        throw ContactAddressError(file + " has no \"contactAddress\"");
    }
    const nlohmann::json& value = document.at("contactAddress");
    if (!value.is_string()) {
        throw ContactAddressError(file + ": \"contactAddress\" is not a text");
    }
    const std::string address = value.get<std::string>();
    if (!IsPlainAddress(address)) {
        throw ContactAddressError(file + ": \"contactAddress\" \"" + address + "\" is not an e-mail address");
    }
    return address;
}

std::string UrlEncode(const std::string& text) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        if (IsAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            // Works on bytes, not characters: a newline becomes %0A and a two-byte "é" in UTF-8
            // becomes %C3%A9. Without the unsigned cast a negative char would index outside the
            // digits.
            const auto byte = static_cast<unsigned char>(c);
            encoded += '%';
            encoded += Digits[byte >> 4];
            encoded += Digits[byte & 15];
        }
    }
    return encoded;
}

std::string ContactMailLink(const std::string& address, const std::string& logFile) {
    std::string link = "mailto:" + address + "?subject=Brindlemoor_Contact";
    if (!logFile.empty()) {
        // The text holds spaces, line breaks and a path, which would break the query unencoded.
        // With no log file the link ends after the subject.
        link += "&body=" + UrlEncode("\n\nThe game's log, for support: " + logFile);
    }
    return link;
}

}  // namespace brindlemoor::screens
