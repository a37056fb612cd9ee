#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace brindlemoor::localization {

// A text template that cannot be filled; the message quotes the template and says what is wrong
// where.
class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Fills a text template: "{0}", "{1}"... stand for the arguments by position, "{{" and "}}" for
// literal braces; an argument may be left unused or used twice. Throws FormatError for a brace that
// opens no placeholder or closes none ("{x}", "{}", "{0", a lone "}") and for a position with no
// argument.
std::string Format(std::string_view pattern, const std::vector<std::string>& arguments);

}  // namespace brindlemoor::localization
