/*
 * Builds and tears down the world the saver tests run in: a scratch folder, settings held in
 * memory and time that moves only when a test asks. Construction and restart both go through one
 * install step, which lets pending work end and resets the saver's shared state before the
 * platform is replaced. Tests then step the main thread by ticks, or pump it in turn with the
 * worker, and look at the resulting files directly.
 */
#include "data/SaverTestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "data/saver/SaverBase.h"

namespace brindlemoor::data::testing {

nlohmann::json ShippedSettings() {
    return services::FileAssets(BRINDLEMOOR_ASSETS_DIR).LoadJson("KestrelSaver Settings");
}

SaverTestEnvironment::SaverTestEnvironment(std::string deviceId, nlohmann::json settingsChanges)
    : settings(ShippedSettings()) {
    // Replaces whole top-level keys: a change of {"debug": true} touches that key alone, while a
    // nested object given here takes the place of the shipped one.
    settings.update(settingsChanges);
    Install(std::move(deviceId));
}

SaverTestEnvironment::~SaverTestEnvironment() {
    // The destructor body runs before any member is destroyed, so the last jobs still find the
    // folder, the scheduler and the file calls in place.
    SaverBase::WaitForPendingWork();
    SaverBase::Reset();
    platform.reset();
}

void SaverTestEnvironment::Install(std::string deviceId) {
    SaverBase::WaitForPendingWork();
    SaverBase::Reset();
    platform.reset();
    auto assets = std::make_shared<services::MemoryAssets>();
    // Takes the already changed settings, so a restart keeps the changes given to the constructor.
    assets->Set("KestrelSaver Settings", settings);
    platform.emplace(services::PlatformServices{
        assets, std::make_shared<services::FakeDevice>(std::move(deviceId), Root()), nullptr, nullptr});
}

void SaverTestEnvironment::Restart(std::string deviceId) {
    Install(std::move(deviceId));
}

void SaverTestEnvironment::Pump() {
    // A tick may hand the worker new jobs, and their completions need a later tick, hence the
    // alternation. The final wait covers jobs queued by the fourth tick.
    for (int round = 0; round < 4; ++round) {
        SaverBase::WaitForPendingWork();
        Tick();
    }
    SaverBase::WaitForPendingWork();
}

void SaverTestEnvironment::Tick() {
    frame.frameCount += 1;
    // Frame time is separate from the timer clock: AdvanceTo(1.0) puts the timers at 1 second, but
    // its four ticks add only 4/60 of a second here.
    frame.deltaTime = frame.unscaledDeltaTime = 1.0 / 60.0;
    frame.time += frame.deltaTime;
    frame.unscaledTime += frame.deltaTime;
    scheduler.Tick(frame);
}

void SaverTestEnvironment::AdvanceTo(double seconds) {
    timers.AdvanceTo(seconds);
    Pump();
}

crypto::Bytes SaverTestEnvironment::ReadFile(const std::filesystem::path& file) const {
    std::ifstream stream(file, std::ios::binary);
    // A missing file gives empty bytes, the same as an empty file.
    return crypto::Bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

void SaverTestEnvironment::WriteFile(const std::filesystem::path& file, const crypto::Bytes& bytes) const {
    // Lets a test plant a file before anything has been saved. The stream bypasses the counted
    // file calls, so Writes() does not change.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::filesystem::path> SaverTestEnvironment::KeptFiles() const {
    std::vector<std::filesystem::path> kept;
    // Iterating over a folder that does not exist would throw, and there may be none before the
    // first save.
    if (std::filesystem::exists(SaveFile().parent_path())) {
        for (const auto& entry : std::filesystem::directory_iterator(SaveFile().parent_path())) {
            if (entry.path() != SaveFile() && entry.path() != PreviousFile()) {
                kept.push_back(entry.path());
            }
        }
    }
    return kept;
}

std::unique_ptr<UserData> LoadedUserData(SaverTestEnvironment& env) {
    auto user = std::make_unique<UserData>(env.timers);
    env.Pump();
    // An EXPECT, since ASSERT cannot be used in a function that returns a value; the caller still
    // gets the object after a failure.
    EXPECT_TRUE(user->Loaded());
    return user;
}

}  // namespace brindlemoor::data::testing
