#include "platform/log/RotatingFileSink.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/services/ScratchFolder.h"

namespace brindlemoor::log {
namespace {

using brindlemoor::testing::ReadText;
using brindlemoor::testing::ScratchFolder;

TEST(LogLevel, NamesReadAsLevelsInOrderOfSeverity) {
    const struct {
        const char* name;
        std::optional<Level> level;
    } cases[] = {
        {"trace", Level::Trace}, {"debug", Level::Debug}, {"info", Level::Info},  {"warn", Level::Warn},
        {"error", Level::Error}, {"", std::nullopt},      {"Info", std::nullopt}, {"warning", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseLevel(c.name), c.level) << c.name;
        if (c.level) {
            EXPECT_STREQ(LevelName(*c.level), c.name);
        }
    }
    EXPECT_LT(Level::Trace, Level::Debug);
    EXPECT_LT(Level::Debug, Level::Info);
    EXPECT_LT(Level::Info, Level::Warn);
    EXPECT_LT(Level::Warn, Level::Error);
}

TEST(LogRotatingFileSink, KeepsTheLinesAtAndAboveItsLevelInItsFolder) {
    ScratchFolder folder;
    const auto file = folder / "logs/brindlemoor.log";
    RotatingFileSink sink(file);
    sink.SetMinimumLevel(Level::Warn);
    sink.Write({Level::Info, "an info line", "", false});
    sink.Write({Level::Warn, "a warning", "", false});
    sink.Write({Level::Error, "an error", "Glass-1", false});
    const std::string text = ReadText(file);  // each line is flushed at once
    EXPECT_EQ(text.find("an info line"), std::string::npos) << text;
    EXPECT_NE(text.find("warning a warning"), std::string::npos) << text;
    EXPECT_NE(text.find("error an error (at Glass-1)"), std::string::npos) << text;
}

TEST(LogRotatingFileSink, NeverHoldsMoreThanItsFilesOfItsSize) {
    ScratchFolder folder;
    const auto file = folder / "game.log";
    constexpr std::size_t MaxBytes = 2048;
    {
        RotatingFileSink sink(file, MaxBytes, 3);
        for (int i = 0; i < 2000; ++i) {
            sink.Write({Level::Info, "line " + std::to_string(i) + " of a long game", "", false});
        }
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename().string());
        EXPECT_LE(std::filesystem::file_size(entry.path()), MaxBytes) << entry.path();
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"game.1.log", "game.2.log", "game.3.log", "game.log"}));
    EXPECT_NE(ReadText(file).find("line 1999 of a long game"), std::string::npos)
        << "the newest lines are in the file";
    EXPECT_EQ(ReadText(folder / "game.3.log").find("line 0 "), std::string::npos) << "the oldest are gone";
}

}  // namespace
}  // namespace brindlemoor::log
