#pragma once

#include <sys/types.h>

#include <string>

namespace brindlemoor::tools {

// A forked child that reports to its parent one line at a time through a pipe.
struct ReportingChild {
    pid_t pid = -1;
    int reports = -1;  // the parent's end of the pipe, to read and then close
};

// Forks a child that runs `body` with its end of the pipe; `body` never returns.
ReportingChild ForkReportingChild(void (*body)(int reportFd));

// Writes one line to the parent through `fd`, whole; a child that cannot report ends with 3.
void WriteReportLine(int fd, const std::string& line);

// Reads one line from the child, without its end of line; empty once the child is gone.
std::string ReadReportLine(int fd);

}  // namespace brindlemoor::tools
