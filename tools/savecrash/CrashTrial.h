#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "data/UserData.h"

namespace brindlemoor::tools {

// The record the saving child writes for step `value`: a pure function of it, so the checker can
// tell a whole record from a torn or mixed one. Its size changes with `value`.
std::shared_ptr<data::UserData::SaveData> RecordOfStep(std::int32_t value);

// What one trial found.
struct TrialResult {
    std::int32_t lastAcknowledged = 0;  // 0: no save acknowledged and no earlier record
    std::int32_t found = 0;             // the step the file holds (0: no file)
    int acknowledgements = 0;
    int staleTemporaryFiles = 0;  // left by the killed write; removed after counting
    bool unreadable = false;
    bool lost = false;
    std::string problem;
    bool previousExists = false;    // the previous generation was there
    bool generationFailed = false;  // no whole generation held the last acknowledged step or the one before
    std::string generationProblem;
};

// Forks a child that loads the record in `dataDir` and saves step after step, acknowledging each
// save on a pipe once Save has completed; kills it with SIGKILL after `killAfter`, then checks
// that the file decodes to the last acknowledged step or a later one, and that at least one
// generation (the file or its previous one) is whole and holds the last acknowledged step or the
// one before.
TrialResult RunTrial(const std::filesystem::path& dataDir, std::chrono::microseconds killAfter);

}  // namespace brindlemoor::tools
