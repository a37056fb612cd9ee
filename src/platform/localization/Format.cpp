#include "platform/localization/Format.h"

namespace brindlemoor::localization {
namespace {

// Positions beyond this many digits are refused before they could overflow.
constexpr size_t MaxPositionDigits = 6;

[[noreturn]] void Fail(std::string_view pattern, size_t at, const std::string& what) {
    throw FormatError("The text template \"" + std::string(pattern) + "\" " + what + " at character " +
                      std::to_string(at + 1));
}

}  // namespace

std::string Format(std::string_view pattern, const std::vector<std::string>& arguments) {
    std::string text;
    text.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                text += '}';
                ++i;
                continue;
            }
            Fail(pattern, i, "has a '}' that closes no placeholder (write \"}}\" for one)");
        }
        if (c != '{') {
            text += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            text += '{';
            ++i;
            continue;
        }
        const size_t open = i;
        size_t position = 0;
        size_t digits = 0;
        for (i = open + 1; i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9'; ++i) {
            if (++digits > MaxPositionDigits) {
                Fail(pattern, open, "has a placeholder position too large");
            }
            position = position * 10 + static_cast<size_t>(pattern[i] - '0');
        }
        if (i >= pattern.size()) {
            Fail(pattern, open, "has a placeholder that is not closed");
        }
        if (digits == 0 || pattern[i] != '}') {
            Fail(pattern, open, "has a '{' that opens no placeholder like {0} (write \"{{\" for one)");
        }
        if (position >= arguments.size()) {
            Fail(pattern, open,
                 "asks for argument {" + std::to_string(position) + "} of " +
                     std::to_string(arguments.size()));
        }
        text += arguments[position];
    }
    return text;
}

}  // namespace brindlemoor::localization
