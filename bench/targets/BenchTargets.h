#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace brindlemoor::bench {

// Marks the benchmark as failed with `why`, and makes the program's exit status 1.
void MissTarget(benchmark::State& state, const std::string& why);

// Runs the benchmarks the command line names: 0, or 1 when a target was missed (2: bad arguments).
int RunBenchmarks(int argc, char** argv);

}  // namespace brindlemoor::bench
