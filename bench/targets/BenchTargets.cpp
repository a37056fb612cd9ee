/*
 * Turns missed targets into the program's exit status: a miss sets one flag for the whole process,
 * which the runner reads after the chosen benchmarks have run, and a separate helper reads memory
 * figures from Linux's process status.
 */
#include "targets/BenchTargets.h"

#include <fstream>

namespace brindlemoor::bench {
namespace {

bool targetMissed = false;

}  // namespace

void MissTarget(benchmark::State& state, const std::string& why) {
    targetMissed = true;
    state.SkipWithError(why.c_str());
}

int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return targetMissed ? 1 : 0;
}

long MemoryKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The colon stops a name from matching a longer field that starts the same way.
        if (line.rfind(field + ":", 0) == 0) {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return 0;
}

}  // namespace brindlemoor::bench
