#include "targets/BenchTargets.h"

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

}  // namespace brindlemoor::bench
