/*
 * Runs the levels tool as a child process and checks its exit code, its output and its error text.
 * RunTool does the work for each test: it redirects the child's streams, waits for it and reads
 * back what it wrote. The expected results are mostly fixed texts, but the test of the statistics
 * works them out again, from the tool's own analysis and, for the first levels, from the puzzle
 * code itself. The tests expect exit code 2 for input the tool refuses and 1 for output it cannot
 * write.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/LevelContent.h"
#include "level/PaletteJson.h"
#include "platform/services/ScratchFolder.h"
#include "puzzle/ExactSolver.h"
#include "puzzle/GameLevel.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/PourRules.h"
#include "puzzle/RandomPlay.h"

namespace brindlemoor::tools {
namespace {

// Where the tool's standard output goes.
enum class Stdout { File, DevFull, Closed, PipeWithoutReader };

// A default ToolRun, as returned when fork fails, has the exit code -1, which no normal exit
// gives.
struct ToolRun {
    int exitCode = -1;  // -1 when the tool did not exit normally
    std::string out;
    std::string err;
};

// Runs the tool with `args`, its standard error in a file and its standard output as `sink` says.
// A pipe without a reader is given with SIGPIPE ignored, so a write fails with EPIPE instead of
// ending the tool.
ToolRun RunTool(const std::vector<std::string>& args, Stdout sink = Stdout::File) {
    testing::ScratchFolder folder;
    const std::string outFile = (folder / "out").string();
    const std::string errFile = (folder / "err").string();
    std::vector<std::string> words{BRINDLEMOOR_LEVELS_TOOL};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers lead into the strings of `words`, so `words` must not change from here until
    // execv has used them.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    int pipeEnds[2] = {-1, -1};
    // The read end is closed before the fork, so the child does not inherit it and no process is
    // left that could read.
    if (sink == Stdout::PipeWithoutReader) {
        EXPECT_EQ(::pipe(pipeEnds), 0);
        ::close(pipeEnds[0]);
    }

    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "cannot start the tool: fork failed";
        return {};
    }
    // The child only redirects its streams and becomes the tool. If execv fails, it leaves through
    // _exit with 127, without running the test program's exit handlers.
    if (child == 0) {
        // Standard error is redirected before standard output may be closed: a file opened after
        // that would get the free descriptor 1.
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(err, STDERR_FILENO);
        switch (sink) {
            case Stdout::File:
                ::dup2(::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
                break;
            case Stdout::DevFull:
                ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO);
                break;
            case Stdout::Closed:
                ::close(STDOUT_FILENO);
                break;
            // An ignored signal stays ignored across execv, so this setting reaches the tool.
            case Stdout::PipeWithoutReader:
                ::signal(SIGPIPE, SIG_IGN);
                ::dup2(pipeEnds[1], STDOUT_FILENO);
                break;
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // The parent has no use for the write end; it is -1 for the other sinks.
    if (pipeEnds[1] >= 0) {
        ::close(pipeEnds[1]);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    ToolRun run;
    // A tool ended by a signal gives -1, so a crash cannot pass for one of the expected codes 1 or
    // 2.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Both files are read here, while `folder` still exists.
    run.out = testing::ReadText(outFile);
    run.err = testing::ReadText(errFile);
    return run;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

int Lines(const std::string& text) {
    // Counts line ends, not lines: a last line without its newline is left out, so a result of 1
    // also shows that the line was ended.
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(LevelsTool, AFolderAsAContentFileIsOneLineAndExitCodeTwo) {
    testing::ScratchFolder folder;
    const std::string dir = folder.Path().string();
    // The folder stands in for each kind of content file: the palette, the seeds and the board to
    // solve.
    const std::vector<std::vector<std::string>> commands{
        {"levels", "1", "1", "--palette", dir},
        {"levels", "1", "1", "--seeds", dir},
        {"show", "1", "--palette", dir},
        {"stats", "1", "2", "--seeds", dir},
        {"solve", dir},
    };
    for (const std::vector<std::string>& command : commands) {
        const ToolRun run = RunTool(command);
        EXPECT_EQ(run.exitCode, 2) << Joined(command);
        // The whole text is compared, so a second line of error output would fail the test as
        // well.
        EXPECT_EQ(run.err, "brindlemoor-levels: " + dir + ": is a folder, not a file\n");
        EXPECT_EQ(run.out, "");
    }
}

TEST(LevelsTool, OutputThatCannotBeWrittenFailsWithAMessage) {
    struct Case {
        Stdout sink;
        std::vector<std::string> command;
        const char* reason;
    };
    // The reasons are the system's texts for ENOSPC, EBADF and EPIPE, so each case shows that the
    // tool passes on the real cause.
    const Case cases[] = {
        {Stdout::DevFull, {"levels", "1", "3"}, "No space left on device"},
        {Stdout::DevFull, {"show", "1"}, "No space left on device"},
        {Stdout::DevFull, {"stats", "1", "3"}, "No space left on device"},
        {Stdout::Closed, {"levels", "1", "3"}, "Bad file descriptor"},
        {Stdout::PipeWithoutReader, {"levels", "1", "3"}, "Broken pipe"},
        // Nobody takes the output, so the tool stops long before the last of these levels.
        {Stdout::PipeWithoutReader, {"levels", "1", "2147483647"}, "Broken pipe"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunTool(c.command, c.sink);
        EXPECT_EQ(run.exitCode, 1) << Joined(c.command) << ": " << c.reason;
        EXPECT_EQ(run.err, std::string("brindlemoor-levels: cannot write the output: ") + c.reason + "\n");
    }
}

TEST(LevelsTool, TheLastLevelNumberIsALevelLikeAnyOther) {
    // 2147483647 is the largest 32-bit signed number. A single line of output shows that the range
    // ends there instead of wrapping round to negative levels.
    const ToolRun levels = RunTool({"levels", "2147483647", "2147483647"});
    EXPECT_EQ(levels.exitCode, 0);
    EXPECT_EQ(levels.err, "");
    EXPECT_EQ(Lines(levels.out), 1);
    // rfind with position 0 can match only at the very start, so this tests a prefix without
    // searching the rest of the text.
    EXPECT_EQ(levels.out.rfind("{\"level\":2147483647,\"seed\":", 0), 0u) << levels.out;

    const ToolRun stats = RunTool({"stats", "2147483646", "2147483647"});
    EXPECT_EQ(stats.exitCode, 0);
    // Both ends belong to the range, so these two numbers make two levels.
    EXPECT_EQ(stats.out.rfind("{\"from\":2147483646,\"to\":2147483647,\"levels\":2,\"failed\":0,", 0), 0u)
        << stats.out;
}

TEST(LevelsTool, PrintsTheCodesOfLevelsAndDailyPuzzles) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
    };
    // The refused inputs are level 0, a missing number, a day that does not exist, as 2026 is not
    // a leap year, and a real day in 1999.
    const Case cases[] = {
        {{"code", "1"}, 0, "BM1-2222-2235\n"},
        {{"code", "42"}, 0, "BM1-2222-23DB\n"},
        {{"code", "--daily", "2026-12-25"}, 0, "BM1-6V2P-B33Z\n"},
        {{"code", "--daily", "2027-01-03"}, 0, "BM1-6V2P-B3CV\n"},
        {{"code", "0"}, 2, ""},
        {{"code"}, 2, ""},
        {{"code", "--daily", "2026-02-29"}, 2, ""},
        {{"code", "--daily", "1999-12-31"}, 2, ""},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunTool(c.args);
        const std::string name = c.args.back();
        EXPECT_EQ(run.exitCode, c.exitCode) << name << ": " << run.err;
        EXPECT_EQ(run.out, c.out) << name;
        // An error text has to be there exactly when the code is not 0.
        EXPECT_EQ(run.err.empty(), c.exitCode == 0) << name << ": " << run.err;
    }
}

TEST(LevelsTool, APaletteTooLargeForTheSolverIsRefusedBeforeAnyOutput) {
    testing::ScratchFolder folder;
    const std::string palette = (folder / "palette.json").string();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // tool reads it.
    std::ofstream(palette) << testing::PaletteJson(62);
    // The 62 given to PaletteJson is one more than the limit of 61 in the expected message.
    const ToolRun run = RunTool({"levels", "1", "5", "--palette", palette});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Lines(run.err), 1);
    EXPECT_NE(run.err.find(palette), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("at most 61"), std::string::npos) << run.err;
}

// The pour after which the board of level `n` (the game's own seeds) can no longer be won along random
// legal play `play` as the tool seeds it, found pour by pour; 0 when the play never loses it.
int FirstLosingPour(int n, int play) {
    const std::vector<puzzle::ColorUnit> palette = level::LoadPalette(BRINDLEMOOR_ASSETS_DIR "/palette.json");
    const puzzle::LevelsData seeds = level::LoadLevelsData(BRINDLEMOOR_ASSETS_DIR "/levels.json");
    puzzle::Solver levelSolver;
    const puzzle::GeneratedLevel level = puzzle::GenerateLevel(n, seeds, palette, levelSolver);
    puzzle::ModelBoard board = puzzle::ToModelBoard(level.glasses);
    // The sum is made in unsigned numbers, where going past the end wraps; in signed ones the
    // overflow would be undefined. Play 0 uses the level's seed itself, play 1 the next number.
    puzzle::Random random(static_cast<std::int32_t>(static_cast<std::uint32_t>(puzzle::LevelSeed(n, seeds)) +
                                                    static_cast<std::uint32_t>(play)));
    const std::vector<puzzle::History::Data> pours = puzzle::RandomLegalPlay(board, random, 200);
    puzzle::ExactSolver solver;
    // The play is drawn as a whole first and then repeated on `board` one pour at a time, with the
    // solver asked after each.
    for (std::size_t p = 0; p < pours.size(); ++p) {
        puzzle::BotDropWater(board[pours[p].fromBottleIndex], board[pours[p].toBottleIndex],
                             pours[p].colorLayers);
        // Only a definite NotWinnable ends the search; after any other answer the next pour is
        // made.
        if (solver.IsWinnable(board).winnability == puzzle::Winnability::NotWinnable) {
            // Pours count from 1, so index 4 is returned as 5 and 0 stays free to mean that the
            // play did not lose.
            return static_cast<int>(p) + 1;
        }
    }
    return 0;
}

TEST(LevelsTool, StatsSumUpTheAnalysisOfTheirRange) {
    constexpr int Last = 12;
    constexpr int Plays = 6;
    // Both commands get the same range and the same number of plays; otherwise their figures could
    // not be compared.
    const ToolRun analyse =
        RunTool({"analyse", "1", std::to_string(Last), "--dead-ends", std::to_string(Plays)});
    const ToolRun stats = RunTool({"stats", "1", std::to_string(Last), "--plays", std::to_string(Plays)});
    ASSERT_EQ(analyse.exitCode, 0) << analyse.err;
    ASSERT_EQ(stats.exitCode, 0) << stats.err;
    // One line per level is what lets the loop below cut the output at each newline.
    ASSERT_EQ(Lines(analyse.out), Last);

    std::vector<int> longer;
    std::vector<int> lostPercent;
    int levelsLost = 0;
    // A high start that the first real pour replaces; the check that levelsLost is above 0 makes
    // sure there was one.
    int firstLost = 1000;
    int lastLost = 0;
    std::size_t from = 0;
    for (int n = 1; n <= Last; ++n) {
        const std::size_t end = analyse.out.find('\n', from);
        const nlohmann::json level = nlohmann::json::parse(analyse.out.substr(from, end - from));
        from = end + 1;
        // How many pours the stored solution takes beyond the shortest: 14 against 12 gives 2.
        // Levels with 0 stay out of `longer`, so its median covers only the levels that have a
        // longer solution.
        const int excess = level["solutionPours"].get<int>() - level["minimumPours"].get<int>();
        ASSERT_GE(excess, 0) << n;
        if (excess > 0) {
            longer.push_back(excess);
        }
        const nlohmann::json& deadEnds = level["deadEnds"];
        const int lost = deadEnds["lost"];
        // Whole-number division drops the fraction: 2 lost plays of 6 give 200 / 6 = 33.
        EXPECT_EQ(deadEnds["lostPercent"], lost * 100 / Plays) << n;
        lostPercent.push_back(lost * 100 / Plays);
        // The pour figures are read only when a play was lost, as there is no losing pour to
        // report otherwise.
        if (lost > 0) {
            ++levelsLost;
            firstLost = std::min(firstLost, deadEnds["lostAtPour"]["min"].get<int>());
            lastLost = std::max(lastLost, deadEnds["lostAtPour"]["max"].get<int>());
        }
        // The losing pour of each play, checked position by position on the first levels.
        if (n <= 3) {
            std::vector<int> losing;
            for (int play = 0; play < Plays; ++play) {
                if (const int pour = FirstLosingPour(n, play); pour > 0) {
                    losing.push_back(pour);
                }
            }
            std::sort(losing.begin(), losing.end());
            // Equal counts also mean that `losing` is not empty when `lost` is above 0, which
            // front() and back() below need.
            ASSERT_EQ(static_cast<int>(losing.size()), lost) << n;
            if (lost > 0) {
                EXPECT_EQ(deadEnds["lostAtPour"]["min"], losing.front()) << n;
                // The lower of the two middle values when the count is even: with 6 pours index 2,
                // the third smallest; with 5 also index 2, the true middle.
                EXPECT_EQ(deadEnds["lostAtPour"]["median"], losing[(losing.size() - 1) / 2]) << n;
                EXPECT_EQ(deadEnds["lostAtPour"]["max"], losing.back()) << n;
            }
        }
    }
    // The range must hold at least one lost level and one longer solution, or the comparisons
    // below would have nothing to compare.
    ASSERT_GT(levelsLost, 0);
    ASSERT_FALSE(longer.empty());
    std::sort(longer.begin(), longer.end());
    std::sort(lostPercent.begin(), lostPercent.end());

    const nlohmann::json summary = nlohmann::json::parse(stats.out);
    EXPECT_EQ(summary["storedLonger"]["levels"], longer.size());
    EXPECT_EQ(summary["storedLonger"]["pours"]["min"], longer.front());
    EXPECT_EQ(summary["storedLonger"]["pours"]["median"], longer[(longer.size() - 1) / 2]);
    EXPECT_EQ(summary["storedLonger"]["pours"]["max"], longer.back());
    const nlohmann::json& lossable = summary["lossable"];
    EXPECT_EQ(lossable["plays"], Plays);
    EXPECT_EQ(lossable["levelsLost"], levelsLost);
    EXPECT_EQ(lossable["unknown"], 0);
    EXPECT_EQ(lossable["lostPercent"]["min"], lostPercent.front());
    // Levels without a lost play count here with 0 percent, so there are 12 values and the median
    // is the one at index 5.
    EXPECT_EQ(lossable["lostPercent"]["median"], lostPercent[(lostPercent.size() - 1) / 2]);
    EXPECT_EQ(lossable["lostPercent"]["max"], lostPercent.back());
    EXPECT_EQ(lossable["lostAtPour"]["min"], firstLost);
    EXPECT_EQ(lossable["lostAtPour"]["max"], lastLost);

    // With no plays asked for, the section is left out, not filled with zeros.
    const ToolRun quiet = RunTool({"stats", "1", "3", "--plays", "0"});
    EXPECT_EQ(quiet.out.find("lossable"), std::string::npos) << quiet.out;
}

}  // namespace
}  // namespace brindlemoor::tools
