#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "data/UserData.h"
#include "platform/core/FrameTime.h"
#include "platform/crypto/Crypto.h"
#include "platform/log/CaptureSink.h"
#include "platform/rx/ManualTimerScheduler.h"
#include "platform/services/FaultyFileCalls.h"
#include "platform/services/FileCalls.h"
#include "platform/services/Platform.h"
#include "platform/services/ScratchFolder.h"
#include "platform/tasks/TaskScheduler.h"

namespace brindlemoor::data::testing {

// A fresh world for the saver: a temporary data folder as the device's persistent folder, the
// game's saver settings, a main-thread task scheduler, a manual timer clock, a log capture and file
// calls that count writes and fail on demand.
class SaverTestEnvironment {
public:
    explicit SaverTestEnvironment(std::string deviceId = "device-123",
                                  nlohmann::json settingsChanges = nlohmann::json::object());
    ~SaverTestEnvironment();
    SaverTestEnvironment(const SaverTestEnvironment&) = delete;
    SaverTestEnvironment& operator=(const SaverTestEnvironment&) = delete;

    const std::filesystem::path& Root() const { return root.Path(); }
    std::filesystem::path SaveFile() const { return Root() / "data" / "data.dat"; }

    // As if the game started again on a device with this identifier (same data folder).
    void Restart(std::string deviceId);

    // Lets the worker finish and runs main-thread completions, until both are quiet.
    void Pump();
    // One Tick of the main thread's task scheduler, without waiting for the worker: the end of the
    // frame, where saves asked for in it are encoded and queued.
    void Tick();
    // Moves the timer clock to `seconds`, then pumps.
    void AdvanceTo(double seconds);

    // How many writes have replaced a file so far.
    int Writes() const { return files.Replacements(); }
    std::filesystem::path PreviousFile() const { return Root() / "data" / "data.dat.previous"; }

    crypto::Bytes ReadFile(const std::filesystem::path& file) const;
    void WriteFile(const std::filesystem::path& file, const crypto::Bytes& bytes) const;
    // The files of the save folder other than the two generations (moved-aside copies).
    std::vector<std::filesystem::path> KeptFiles() const;

    brindlemoor::testing::FaultyFileCalls files;
    log::ScopedCapture capture;
    rx::ManualTimerScheduler timers;
    tasks::TaskScheduler scheduler;

private:
    void Install(std::string deviceId);

    services::ScopedFileCalls useFiles{files};
    brindlemoor::testing::ScratchFolder root;  // removed after everything that writes to it
    nlohmann::json settings;
    std::optional<services::ScopedPlatform> platform;
    tasks::TaskScheduler::ScopedCurrent current{scheduler};
    core::FrameTime frame;
};

// The game's saver settings asset, as shipped.
nlohmann::json ShippedSettings();

// The player's data as the game makes it at start, once its load has ended (a failed load fails the test).
std::unique_ptr<UserData> LoadedUserData(SaverTestEnvironment& env);

}  // namespace brindlemoor::data::testing
