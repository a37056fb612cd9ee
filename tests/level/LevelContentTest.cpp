/*
 * Checks that the palette and seed loaders accept good content and turn every listed kind of bad
 * content into a ContentError that helps whoever edits the files. Each test writes small JSON
 * files into its own scratch folder and hands the path to a loader. The rejections come in tables:
 * a load that returns is recorded as a failure, and the loop goes on, so one run reports all the
 * accepted rows. The error text is part of the contract, since the tests look for the file's path
 * or the problem in it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "level/LevelContent.h"
#include "level/PaletteJson.h"
#include "puzzle/GameLevel.h"

namespace brindlemoor::level {
namespace {

// A scratch folder for content files, removed with the fixture.
class LevelContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A random number in the name keeps test processes that run side by side out of each
        // other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("brindlemoor-level-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const std::filesystem::path file = folder / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the loader sees the full text. Writing the same name again replaces the old content,
        // which the tables rely on.
        std::ofstream(file) << text;
        return file;
    }

    std::filesystem::path folder;
};

constexpr const char* Red = R"({"color":[1,0,0,1],"emission":[0.5,0,0,1]})";
constexpr const char* Blue = R"({"color":[0,0,1,1],"emission":[0,0,0.5,1]})";

TEST_F(LevelContentTest, LoadsTheGameContent) {
    const std::vector<puzzle::ColorUnit> palette = LoadPalette(BRINDLEMOOR_ASSETS_DIR "/palette.json");
    EXPECT_EQ(palette.size(), 12u);
    EXPECT_TRUE(LoadLevelsData(BRINDLEMOOR_ASSETS_DIR "/levels.json").seeds.empty());

    const std::vector<puzzle::ColorUnit> two =
        LoadPalette(Write("two.json", std::string("[") + Red + "," + Blue + "]"));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].color, (core::Color{0, 0, 1, 1}));
    EXPECT_EQ(two[1].emission, (core::Color{0, 0, 0.5f, 1}));
    EXPECT_EQ(PaletteIndexOf(two, two[1]), 1);

    // Both ends of the 32-bit range must load; the rejection test below uses the numbers one step
    // beyond them.
    const puzzle::LevelsData levels =
        LoadLevelsData(Write("seeds.json", R"({"seeds":[-2147483648,0,2147483647]})"));
    EXPECT_EQ(levels.seeds, (std::vector<std::int32_t>{-2147483648, 0, 2147483647}));
}

TEST_F(LevelContentTest, RejectsBadPalettesNamingFileAndProblem) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const std::string red = Red;
    const std::string blue = Blue;
    // From the pair of equal entries on, each text holds two entries, so the rule of at least two
    // cannot be what rejects it and the named problem has to be found. In the row with [1,0,2,1]
    // the array has the right length and type, and only the value 2 breaks the range of 0 to 1.
    const Case cases[] = {
        {"[", "not valid JSON"},
        {R"({"color":[1,0,0,1]})", "must be a JSON array"},
        {"[]", "at least 2 entries"},
        {"[{\"color\":[1,0,0,1],\"emission\":[0.5,0,0,1]}]", "at least 2 entries"},
        {"[{\"color\":[1,0,0,1],\"emission\":[0.5,0,0,1]},{\"color\":[1,0,0,1],\"emission\":[0.5,0,0,1]}]",
         "entries 0 and 1 are equal"},
        {"[{\"color\":[1,0,0,1],\"emission\":[0.5,0,0,1]},{\"color\":[0,0,1,1]}]", "\"emission\" is missing"},
        {"[{\"color\":[1,0,0],\"emission\":[0.5,0,0,1]},{\"color\":[0,0,1,1],\"emission\":[0,0,1,1]}]",
         "array of 4 numbers"},
        {"[{\"color\":[1,0,\"x\",1],\"emission\":[0.5,0,0,1]},{\"color\":[0,0,1,1],\"emission\":[0,0,1,1]}]",
         "array of 4 numbers"},
        {"[{\"color\":[1,0,2,1],\"emission\":[0.5,0,0,1]},{\"color\":[0,0,1,1],\"emission\":[0,0,1,1]}]",
         "outside 0 to 1"},
        {"[7,{\"color\":[0,0,1,1],\"emission\":[0,0,1,1]}]", "entry 0 must be an object"},
    };
    for (const Case& c : cases) {
        // Each row overwrites the same file, so the path expected in the message stays the same
        // while the problem changes.
        const std::filesystem::path file = Write("palette.json", c.text);
        try {
            LoadPalette(file);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const ContentError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
    EXPECT_THROW(LoadPalette(folder / "missing.json"), ContentError);
}

TEST_F(LevelContentTest, RejectsAPaletteWithMoreLiquidsThanALevelCanHold) {
    EXPECT_EQ(
        LoadPalette(Write("largest.json", brindlemoor::testing::PaletteJson(puzzle::MaxPaletteSize))).size(),
        static_cast<std::size_t>(puzzle::MaxPaletteSize));
    // The largest allowed palette has just loaded, so one more entry tests the exact border: with
    // a limit of 61 this file holds 62. The message check spells the number out and has to change
    // along with the constant.
    const std::filesystem::path file =
        Write("palette.json", brindlemoor::testing::PaletteJson(puzzle::MaxPaletteSize + 1));
    try {
        LoadPalette(file);
        ADD_FAILURE() << "accepted a palette of " << puzzle::MaxPaletteSize + 1;
    } catch (const ContentError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find("at most 61"), std::string::npos) << message;
    }
}

TEST_F(LevelContentTest, RefusesWhatIsNotARegularFileWithoutReadingIt) {
    std::filesystem::create_directory(folder / "palette.json");
    const std::filesystem::path fifo = folder / "levels.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // opening it to read would wait for a writer
    struct Case {
        std::filesystem::path file;
        const char* problem;
    };
    // The file claims 900 MiB but holds one written byte. The loader has to judge it by its size,
    // before it takes the content into memory. The same goes for /dev/zero, whose content never
    // ends.
    const std::filesystem::path huge = folder / "huge.json";
    std::ofstream(huge).put('[');
    std::filesystem::resize_file(huge, std::uintmax_t{900} << 20);  // sparse: no disk used
    for (const Case& c : {Case{folder / "palette.json", "is a folder"}, Case{fifo, "not a regular file"},
                          Case{"/dev/zero", "not a regular file"}, Case{huge, "larger than"}}) {
        // Both loaders must refuse all four paths. The plus sign turns each lambda into a plain
        // function pointer; without it the two would have different types and could not share one
        // list.
        for (const auto& load : {+[](const std::filesystem::path& file) { LoadPalette(file); },
                                 +[](const std::filesystem::path& file) { LoadLevelsData(file); }}) {
            try {
                load(c.file);
                ADD_FAILURE() << "read " << c.file;
            } catch (const ContentError& error) {
                const std::string message = error.what();
                EXPECT_NE(message.find(c.file.string()), std::string::npos) << message;
                EXPECT_NE(message.find(c.problem), std::string::npos) << message;
            }
        }
    }
}

TEST_F(LevelContentTest, RejectsSeedsThatAreNotThirtyTwoBitIntegers) {
    // Beyond wrong shapes, the rows cover 2147483648 and -2147483649, each one past the range, and
    // values that a lenient conversion would turn into an integer: 1.5, the string "7" and true.
    const char* bad[] = {"[1,2]",
                         R"({"levels":[]})",
                         R"({"seeds":{}})",
                         R"({"seeds":[2147483648]})",
                         R"({"seeds":[-2147483649]})",
                         R"({"seeds":[1.5]})",
                         R"({"seeds":["7"]})",
                         R"({"seeds":[true]})",
                         "{\"seeds\":["};
    for (const char* text : bad) {
        const std::filesystem::path file = Write("levels.json", text);
        try {
            LoadLevelsData(file);
            ADD_FAILURE() << "accepted " << text;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
        }
    }
    try {
        LoadLevelsData(folder / "missing.json");
        ADD_FAILURE() << "accepted a missing file";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("cannot open"), std::string::npos);
    }
}

}  // namespace
}  // namespace brindlemoor::level
