#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace brindlemoor::bench {

// Marks the benchmark as failed with `why`, and makes the program's exit status 1.
void MissTarget(benchmark::State& state, const std::string& why);

// Runs the benchmarks the command line names: 0, or 1 when a target was missed (2: bad arguments).
int RunBenchmarks(int argc, char** argv);

// Kilobytes of the process's resident memory now ("VmRSS") or at its peak ("VmHWM"); 0 when the
// system does not tell.
long MemoryKilobytes(const std::string& field);

}  // namespace brindlemoor::bench
