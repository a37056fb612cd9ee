#include "ReportLine.h"

#include <unistd.h>

#include <cerrno>

namespace brindlemoor::tools {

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

}  // namespace brindlemoor::tools
