#include "kit/TypeName.h"

#include <string_view>
#include <vector>

namespace brindlemoor::kit {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// Splits "a, b<c, d>, e" at the commas that are not inside angle brackets.
std::vector<std::string_view> SplitTopLevel(std::string_view text) {
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            ++depth;
        } else if (text[i] == '>') {
            --depth;
        } else if (text[i] == ',' && depth == 0) {
            parts.push_back(Trim(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    parts.push_back(Trim(text.substr(start)));
    return parts;
}

// The last "::"-separated segment that is not inside angle brackets.
std::string_view SimpleName(std::string_view qualified) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < qualified.size(); ++i) {
        if (qualified[i] == '<') {
            ++depth;
        } else if (qualified[i] == '>') {
            --depth;
        } else if (depth == 0 && qualified[i] == ':' && qualified[i + 1] == ':') {
            start = i + 2;
        }
    }
    return qualified.substr(start);
}

std::string Display(std::string_view name) {
    name = SimpleName(Trim(name));
    const std::size_t open = name.find('<');
    if (open == std::string_view::npos || name.back() != '>') {
        return std::string(name);
    }
    const auto arguments = SplitTopLevel(name.substr(open + 1, name.size() - open - 2));
    std::string result(name.substr(0, open));
    result += '`';
    result += std::to_string(arguments.size());
    result += '<';
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) {
            result += ',';
        }
        result += Display(arguments[i]);
    }
    result += '>';
    return result;
}

}  // namespace

std::string DisplayTypeName(const std::string& demangledName) {
    return Display(demangledName);
}

}  // namespace brindlemoor::kit
