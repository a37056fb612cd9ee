#pragma once

#include <filesystem>
#include <ostream>
#include <stdexcept>

namespace brindlemoor::tools {

// Bad input from the command line or a file: reported on stderr with exit code 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ContentFiles {
    std::filesystem::path palette;
    std::filesystem::path seeds;
};

// Each prints to `out` and returns the exit code; bad files throw level::ContentError or UsageError.
int PrintLevels(const ContentFiles& files, int from, int to, std::ostream& out);
int PrintSolution(const std::filesystem::path& file, std::ostream& out);
int PrintShow(const ContentFiles& files, int levelNumber, std::ostream& out);
int PrintStats(const ContentFiles& files, int from, int to, std::ostream& out);

}  // namespace brindlemoor::tools
