#pragma once

#include <string>

namespace brindlemoor::level {

// A number as the log lines write it: "2" for 2.0, "0.5" for 0.5, "19.32" for 19.32.
std::string ShortDecimal(float value);

}  // namespace brindlemoor::level
