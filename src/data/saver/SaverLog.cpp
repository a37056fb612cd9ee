#include "data/saver/SaverLog.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/log/Log.h"

namespace brindlemoor::data {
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

// "ns::Outer::Name<args>" -> "Name`n<display args>".
std::string Display(std::string_view name) {
    name = Trim(name);
    int depth = 0;
    std::size_t simpleStart = 0;
    std::size_t open = std::string_view::npos;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') {
            if (depth++ == 0 && open == std::string_view::npos) {
                open = i;
            }
        } else if (name[i] == '>') {
            --depth;
        } else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            simpleStart = i + 2;
        }
    }
    if (open == std::string_view::npos || open < simpleStart || name.back() != '>') {
        return std::string(name.substr(simpleStart));
    }
    std::vector<std::string_view> arguments;
    const std::string_view inside = name.substr(open + 1, name.size() - open - 2);
    std::size_t start = 0;
    depth = 0;
    for (std::size_t i = 0; i <= inside.size(); ++i) {
        if (i == inside.size() || (inside[i] == ',' && depth == 0)) {
            arguments.push_back(inside.substr(start, i - start));
            start = i + 1;
        } else if (inside[i] == '<') {
            ++depth;
        } else if (inside[i] == '>') {
            --depth;
        }
    }
    std::string result(name.substr(simpleStart, open - simpleStart));
    result += '`' + std::to_string(arguments.size()) + '<';
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        result += (i > 0 ? "," : "") + Display(arguments[i]);
    }
    return result + '>';
}

}  // namespace

std::string SaverLogLine(std::string_view typeName, std::string_view message) {
    std::string line = "[";
    line += typeName;
    line += "] - ***: ";
    line += message;
    return line;
}

void SaverLogInfo(std::string_view typeName, std::string_view message) {
    log::Info(SaverLogLine(typeName, message));
}

void SaverLogError(std::string_view typeName, std::string_view message) {
    log::Error(SaverLogLine(typeName, message));
}

std::string SaverTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return Display(status == 0 && demangled ? demangled.get() : type.name());
}

}  // namespace brindlemoor::data
