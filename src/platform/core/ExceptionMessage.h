#pragma once

#include <string>

namespace brindlemoor::core {

// The message of the exception being handled, for a log line: what() of a std::exception, and a
// plain description for anything else thrown (a number, a string literal). Call it only inside a
// catch block.
std::string CurrentExceptionMessage();

}  // namespace brindlemoor::core
