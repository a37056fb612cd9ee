#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "platform/services/DataFolderLock.h"
#include "platform/services/ScratchFolder.h"

namespace brindlemoor {
namespace {

struct GameRun {
    int exitCode = -1;
    std::string output;
};

GameRun RunGame(const std::filesystem::path& dataFolder) {
    const std::string command =
        "BRINDLEMOOR_DATA_DIR='" + dataFolder.string() + "' '" + BRINDLEMOOR_GAME + "' 2>&1";
    GameRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        run.output += buffer;
    }
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::set<std::string> FilesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        names.insert(entry.path().string());
    }
    return names;
}

// Only the refusal is tried here: it happens before the game does anything else.
TEST(OneGamePerDataFolder, ASecondGameSaysSoInOneLineAndLeavesTheFilesAlone) {
    testing::ScratchFolder data;
    const auto firstGame = services::DataFolderLock::TryAcquire(data.Path());
    ASSERT_TRUE(firstGame);
    const auto before = FilesIn(data.Path());

    const GameRun second = RunGame(data.Path());

    EXPECT_NE(second.exitCode, 0);
    EXPECT_EQ(std::count(second.output.begin(), second.output.end(), '\n'), 1) << second.output;
    EXPECT_NE(second.output.find("another Brindlemoor is already running with the data folder " +
                                 data.Path().string()),
              std::string::npos)
        << second.output;
    EXPECT_EQ(FilesIn(data.Path()), before);
}

}  // namespace
}  // namespace brindlemoor
