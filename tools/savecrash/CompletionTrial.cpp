#include "CompletionTrial.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "ReportPipe.h"
#include "data/UserData.h"
#include "data/saver/RecordIntegrity.h"
#include "data/saver/SaveFile.h"
#include "data/saver/SaverBase.h"
#include "platform/core/FrameTime.h"
#include "platform/rx/ManualTimerScheduler.h"
#include "platform/tasks/TaskScheduler.h"

namespace brindlemoor::tools {
namespace {

// The child: loads the record and completes level after level; never returns.
[[noreturn]] void CompleteLevels(int reportFd) {
    try {
        rx::ManualTimerScheduler timers;
        tasks::TaskScheduler scheduler;
        tasks::TaskScheduler::ScopedCurrent current(scheduler);
        core::FrameTime frame;
        const auto tick = [&] {
            frame.frameCount += 1;
            scheduler.Tick(frame);
        };
        data::UserData user(timers);
        while (!user.Loaded()) {
            data::SaverBase::WaitForPendingWork();
            tick();
        }
        auto& gameplay = *user.Data()->gameplay;
        WriteReportLine(reportFd, "start " + std::to_string(gameplay.levelIndex - 1));
        while (true) {
            const std::int32_t completed = gameplay.levelIndex;
            gameplay.levelIndex = completed + 1;  // as the game's completion does
            const auto requested = std::chrono::steady_clock::now();
            tasks::Task<data::SaveResult> save = user.Save();
            WriteReportLine(reportFd, "requested " + std::to_string(completed));
            while (!save.IsDone()) {
                tick();  // the frame loop goes on; the write runs on the saver's worker
                std::this_thread::yield();
            }
            if (!save.Result().ReachedDisk()) {
                WriteReportLine(reportFd, "error the save failed: " + save.Result().error);
                ::_exit(2);
            }
            const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - requested);
            WriteReportLine(reportFd,
                            "completed " + std::to_string(completed) + " " + std::to_string(took.count()));
        }
    } catch (const std::exception& error) {
        WriteReportLine(reportFd, std::string("error ") + error.what());
    }
    ::_exit(2);
}

std::int32_t NumberAfter(const std::string& line, std::size_t prefix) {
    return std::stoi(line.substr(prefix));
}

// Takes one report line into the result; false for a line that says the child failed.
bool Take(const std::string& line, CompletionResult& result) {
    if (line.rfind("requested ", 0) == 0) {
        result.lastRequested = NumberAfter(line, 10);
    } else if (line.rfind("completed ", 0) == 0) {
        std::istringstream fields(line.substr(10));
        std::int32_t level = 0;
        long long micros = 0;
        fields >> level >> micros;
        result.lastCompleted = level;
        result.longestSave = std::max(result.longestSave, std::chrono::microseconds(micros));
    } else if (!line.empty() && line.rfind("start ", 0) != 0) {
        result.problem = "child: " + line;
        return false;
    }
    return true;
}

// The last level the save holds as done, read as the game's load would (the newest generation,
// else the previous one), without the savers' worker: a thread pool does not survive the next fork.
std::int32_t LevelDone(const std::filesystem::path& file) {
    for (const std::filesystem::path& generation : {file, data::SaveFile::PreviousGeneration(file)}) {
        const data::SaveFile::Read read = data::SaveFile::ReadAndDecrypt(generation);
        if (!read.plain) {
            continue;
        }
        try {
            const auto record =
                serial::FromJson<data::UserData::SaveData>(data::RecordIntegrity::Open(*read.plain));
            return std::max(0, record.gameplay->levelIndex - 1);
        } catch (const std::exception&) {
        }
    }
    return 0;
}

}  // namespace

CompletionResult RunCompletionTrial(const std::filesystem::path& dataDir, int completions, KillPoint point,
                                    std::chrono::microseconds killAfter) {
    CompletionResult result;
    const ReportingChild child = ForkReportingChild(&CompleteLevels);

    const std::string start = ReadReportLine(child.reports);
    bool failed = start.rfind("start ", 0) != 0;
    if (failed) {
        result.problem = "the child did not start: " + start;
    } else {
        result.lastCompleted = NumberAfter(start, 6);
    }
    for (int seen = 0; !failed && seen < completions;) {
        const std::string line = ReadReportLine(child.reports);
        if (line.empty()) {
            failed = true;
            result.problem = "the child ended";
            break;
        }
        failed = !Take(line, result);
        const bool due = point == KillPoint::AfterCompletion ? line.rfind("completed ", 0) == 0
                                                             : line.rfind("requested ", 0) == 0;
        seen += due ? 1 : 0;
    }
    if (killAfter.count() > 0) {
        std::this_thread::sleep_for(killAfter);
    }
    ::kill(child.pid, SIGKILL);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    for (std::string line = ReadReportLine(child.reports); !line.empty();
         line = ReadReportLine(child.reports)) {
        Take(line, result);
    }
    ::close(child.reports);
    if (failed) {
        result.lost = true;
        return result;
    }

    result.found = LevelDone(dataDir / data::UserData::Folder / data::UserData::FileName);
    // Killed after the request, the level whose save was asked for is the one that must be there.
    const std::int32_t expected =
        point == KillPoint::AfterRequest ? result.lastRequested : result.lastCompleted;
    if (result.found < expected) {
        result.lost = true;
        result.problem = "level " + std::to_string(expected) + " was completed, the file holds " +
                         std::to_string(result.found);
    }
    return result;
}

}  // namespace brindlemoor::tools
