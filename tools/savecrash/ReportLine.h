#pragma once

#include <string>

namespace brindlemoor::tools {

// Writes one line to the parent through `fd`, whole; a child that cannot report ends with 3.
void WriteReportLine(int fd, const std::string& line);

}  // namespace brindlemoor::tools
