#include "CrashTrial.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <sstream>
#include <thread>

#include "ReportPipe.h"
#include "data/saver/RecordIntegrity.h"
#include "data/saver/SaveFile.h"
#include "platform/core/FrameTime.h"
#include "platform/rx/ManualTimerScheduler.h"
#include "platform/serial/Record.h"
#include "platform/tasks/TaskScheduler.h"

namespace brindlemoor::tools {
namespace {

using SaveData = data::UserData::SaveData;

// The child: never returns.
[[noreturn]] void SaveForever(int reportFd) {
    try {
        rx::ManualTimerScheduler timers;
        tasks::TaskScheduler scheduler;
        tasks::TaskScheduler::ScopedCurrent current(scheduler);
        data::Saver<SaveData> saver(data::UserData::Folder, data::UserData::FileName, RecordOfStep(0),
                                    timers);
        std::int32_t step = saver.Load()->coins;
        WriteReportLine(reportFd, "start " + std::to_string(step));
        core::FrameTime frame;
        while (true) {
            ++step;
            saver.SetData(RecordOfStep(step));
            auto save = saver.Save();
            while (!save.IsDone()) {
                data::SaverBase::WaitForPendingWork();
                frame.frameCount += 1;
                scheduler.Tick(frame);
            }
            WriteReportLine(reportFd, "ack " + std::to_string(step));
        }
    } catch (const std::exception& error) {
        WriteReportLine(reportFd, std::string("error ") + error.what());
    }
    ::_exit(2);
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

int RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) {
            std::filesystem::remove(entry.path(), error);
            ++count;
        }
    }
    return count;
}

// What one generation of the save holds.
struct Generation {
    bool exists = false;
    std::optional<std::int32_t> step;  // none: unreadable, torn or mixed
    std::string problem;
};

Generation ReadGeneration(const std::filesystem::path& file) {
    Generation generation;
    data::SaveFile::Read read = data::SaveFile::ReadAndDecrypt(file);
    generation.exists = !read.missing;
    if (!read.plain) {
        generation.problem = read.error;
        return generation;
    }
    try {
        const auto found = serial::FromJson<SaveData>(data::RecordIntegrity::Open(*read.plain));
        if (serial::Encode(found) != serial::Encode(*RecordOfStep(found.coins))) {
            generation.problem = "a mixed record of step " + std::to_string(found.coins);
        } else {
            generation.step = found.coins;
        }
    } catch (const std::exception& error) {
        generation.problem = error.what();
    }
    return generation;
}

// At least one generation must be whole and hold the last acknowledged step or the one before.
void CheckGenerations(const Generation& newest, const Generation& previous, TrialResult& result) {
    const std::int32_t acknowledged = result.lastAcknowledged;
    const auto holdsRecent = [acknowledged](const Generation& generation) {
        return generation.step && (*generation.step == acknowledged || *generation.step == acknowledged - 1);
    };
    if (previous.exists && !previous.step) {
        result.generationFailed = true;
        result.generationProblem = "the previous generation is unreadable: " + previous.problem;
    } else if (acknowledged > 0 && !holdsRecent(newest) && !holdsRecent(previous)) {
        result.generationFailed = true;
        result.generationProblem = "no generation holds step " + std::to_string(acknowledged) + " or " +
                                   std::to_string(acknowledged - 1);
    }
}

}  // namespace

std::shared_ptr<SaveData> RecordOfStep(std::int32_t value) {
    auto record = data::UserData::DefaultRecord();
    record->coins = value;
    record->mergeTimes = value * 3;
    record->gameplay->levelIndex = value + 1;
    record->gameplay->hintsCount = value % 7;
    record->mergeSlots->assign(static_cast<std::size_t>(value % 16 + 1), {value % 16, value % 13});
    for (std::int32_t i = 0; i < value % 40; ++i) {
        record->unlockedSkinIndexes->push_back(i * value);
    }
    return record;
}

TrialResult RunTrial(const std::filesystem::path& dataDir, std::chrono::microseconds killAfter) {
    TrialResult result;
    const ReportingChild child = ForkReportingChild(&SaveForever);

    // Waits until the child has reported its start, so the kill falls among the saves.
    const std::string start = ReadReportLine(child.reports);
    std::this_thread::sleep_for(killAfter);
    ::kill(child.pid, SIGKILL);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    std::istringstream lines(ReadAll(child.reports));
    ::close(child.reports);

    if (start.rfind("start ", 0) != 0) {
        result.unreadable = true;
        result.problem = "the child did not start: " + start;
        return result;
    }
    result.lastAcknowledged = std::stoi(start.substr(6));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("ack ", 0) == 0) {
            result.lastAcknowledged = std::stoi(line.substr(4));
            ++result.acknowledgements;
        } else if (!line.empty()) {
            result.problem = "child: " + line;
        }
    }

    const std::filesystem::path file = dataDir / data::UserData::Folder / data::UserData::FileName;
    result.staleTemporaryFiles = RemoveStaleTemporaryFiles(file.parent_path());
    const Generation newest = ReadGeneration(file);
    const Generation previous = ReadGeneration(data::SaveFile::PreviousGeneration(file));
    CheckGenerations(newest, previous, result);
    result.previousExists = previous.exists;
    if (!newest.exists) {
        result.lost = result.lastAcknowledged > 0;
        if (result.lost) {
            result.problem = "the save file is gone";
        }
        return result;
    }
    if (!newest.step) {
        result.unreadable = true;
        result.problem = newest.problem;
        return result;
    }
    result.found = *newest.step;
    if (result.found < result.lastAcknowledged) {
        result.lost = true;
        result.problem = "the file holds step " + std::to_string(result.found) + " but step " +
                         std::to_string(result.lastAcknowledged) + " was acknowledged";
    }
    return result;
}

}  // namespace brindlemoor::tools
