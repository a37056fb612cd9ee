// brindlemoor-savecrash: kills a saving process at random moments and checks that the save file
// always holds the last acknowledged record or a later one, and that a whole generation holds the
// last acknowledged record or the one before. It holds the data folder's lock, as the game does.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>
#include <random>
#include <stdexcept>

#include "CrashTrial.h"
#include "data/saver/SaverBase.h"
#include "platform/services/DataFolderLock.h"
#include "platform/services/Platform.h"

using namespace brindlemoor;

int main(int argc, char** argv) {
    CLI::App app{"Kills a process that saves the player's record and checks that nothing is lost"};
    int trials = 100;
    std::string dir;
    int maxKillMicroseconds = 40000;
    std::uint32_t seed = std::random_device{}();
    app.add_option("--trials", trials, "Number of kill-and-check rounds")->check(CLI::PositiveNumber);
    app.add_option("--dir", dir, "Data folder to use (default: a new temporary folder, removed afterwards)");
    app.add_option("--max-kill-us", maxKillMicroseconds, "Longest wait before the kill, in microseconds")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "Seed of the kill moments");
    CLI11_PARSE(app, argc, argv);

    std::filesystem::path dataDir = dir;
    const bool temporary = dir.empty();
    if (temporary) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brindlemoor-savecrash-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::cerr << "cannot create a temporary folder\n";
            return 2;
        }
        dataDir = pattern;
    }
    std::filesystem::create_directories(dataDir);
    std::optional<services::DataFolderLock> lock;
    try {
        lock = services::DataFolderLock::TryAcquire(dataDir);
    } catch (const std::exception& error) {
        std::cerr << "brindlemoor-savecrash: " << error.what() << "\n";
        return 2;
    }
    if (!lock) {
        std::cerr << "brindlemoor-savecrash: another game or tool is using the data folder "
                  << dataDir.string() << "\n";
        return 2;
    }

    // The shipped saver settings, quiet; the real device identifier, the chosen data folder.
    nlohmann::json settings =
        services::FileAssets(services::DefaultAssetsDirectory()).LoadJson("KestrelSaver Settings");
    settings["debug"] = false;
    auto assets = std::make_shared<services::MemoryAssets>();
    assets->Set("KestrelSaver Settings", settings);
    services::ScopedPlatform platform(
        {assets, std::make_shared<services::SystemDevice>(dataDir), nullptr, nullptr});

    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfter(0, maxKillMicroseconds);
    int unreadable = 0;
    int lost = 0;
    long acknowledgements = 0;
    int stale = 0;
    int generationFailures = 0;
    int previousSeen = 0;
    std::int32_t lastFound = 0;
    for (int trial = 1; trial <= trials; ++trial) {
        const tools::TrialResult result =
            tools::RunTrial(dataDir, std::chrono::microseconds(killAfter(random)));
        acknowledgements += result.acknowledgements;
        stale += result.staleTemporaryFiles;
        unreadable += result.unreadable ? 1 : 0;
        lost += result.lost ? 1 : 0;
        lastFound = result.found;
        generationFailures += result.generationFailed ? 1 : 0;
        previousSeen += result.previousExists ? 1 : 0;
        if (result.unreadable || result.lost) {
            std::cout << "trial " << trial << ": " << (result.unreadable ? "unreadable" : "lost") << ": "
                      << result.problem << "\n";
        }
        if (result.generationFailed) {
            std::cout << "trial " << trial << ": generations: " << result.generationProblem << "\n";
        }
    }
    std::cout << "seed=" << seed << " acknowledged_saves=" << acknowledgements << " last_step=" << lastFound
              << " stale_temporary_files=" << stale << "\n";
    std::cout << "previous_generation_present=" << previousSeen
              << " generation_check_failed=" << generationFailures << "\n";
    std::cout << "trials=" << trials << " unreadable=" << unreadable << " lost=" << lost << std::endl;
    if (temporary) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
    return unreadable == 0 && lost == 0 && generationFailures == 0 ? 0 : 1;
}
