// brindlemoor-savecrash: kills a saving process at random moments and checks that the save file
// always holds the last acknowledged record or a later one, and that a whole generation holds the
// last acknowledged record or the one before. With --after-completion it kills a process that
// completes levels the way the game does, right after a completion, and checks that every completed
// level is still in the file. It holds the data folder's lock, as the game does.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <stdexcept>

#include "CompletionTrial.h"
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
    bool afterCompletion = false;
    app.add_flag("--after-completion", afterCompletion,
                 "Kill a process that completes levels right after a completion (a wait of up to "
                 "--max-kill-us, default then 0) and check that no completed level is lost");
    bool afterRequest = false;
    app.add_flag("--after-request", afterRequest,
                 "With --after-completion: kill right after the completion asked for its save instead, "
                 "before it is over (what is lost then is the write's own short window)");
    CLI11_PARSE(app, argc, argv);
    if (afterCompletion && app.count("--max-kill-us") == 0) {
        maxKillMicroseconds = 0;
    }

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
    // Held through the process's registry, so the savers of the forked children share it.
    std::shared_ptr<const services::DataFolderLock> lock;
    try {
        lock = services::DataFolderLock::Hold(dataDir);
    } catch (const services::DataFolderBusy&) {
        std::cerr << "brindlemoor-savecrash: another game or tool is using the data folder "
                  << dataDir.string() << "\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "brindlemoor-savecrash: " << error.what() << "\n";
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
    if (afterCompletion) {
        std::uniform_int_distribution<int> completions(1, 3);
        int lost = 0;
        std::chrono::microseconds longestSave{0};
        std::int32_t lastLevel = 0;
        for (int trial = 1; trial <= trials; ++trial) {
            const tools::CompletionResult result = tools::RunCompletionTrial(
                dataDir, completions(random),
                afterRequest ? tools::KillPoint::AfterRequest : tools::KillPoint::AfterCompletion,
                std::chrono::microseconds(killAfter(random)));
            lost += result.lost ? 1 : 0;
            longestSave = std::max(longestSave, result.longestSave);
            lastLevel = result.found;
            if (result.lost) {
                std::cout << "trial " << trial << ": lost: " << result.problem << "\n";
            }
        }
        std::cout << "seed=" << seed << " last_level=" << lastLevel
                  << " longest_completion_save_us=" << longestSave.count() << "\n";
        std::cout << "trials=" << trials << " kill=" << (afterRequest ? "after-request" : "after-completion")
                  << " lost=" << lost << std::endl;
        if (temporary) {
            std::error_code ignored;
            std::filesystem::remove_all(dataDir, ignored);
        }
        return lost == 0 ? 0 : 1;
    }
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
