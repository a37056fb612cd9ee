#include "ReportPipe.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace brindlemoor::tools {

ReportingChild ForkReportingChild(void (*body)(int reportFd)) {
    int fds[2];
    if (::pipe(fds) != 0) {
        throw std::runtime_error("cannot create a pipe");
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("cannot fork");
    }
    if (child == 0) {
        ::close(fds[0]);
        body(fds[1]);
        ::_exit(4);  // a body that returns is a fault of the trial
    }
    ::close(fds[1]);
    return {child, fds[0]};
}

void WriteReportLine(int fd, const std::string& line) {
    const std::string text = line + "\n";
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ::_exit(3);
        }
        written += static_cast<std::size_t>(n);
    }
}

std::string ReadReportLine(int fd) {
    std::string line;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n') {
        line += c;
    }
    return line;
}

}  // namespace brindlemoor::tools
