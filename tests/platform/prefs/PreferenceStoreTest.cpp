#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "platform/log/CaptureSink.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/DataFolderLock.h"
#include "platform/services/FaultyFileCalls.h"
#include "platform/services/OtherProcessLock.h"
#include "platform/services/Platform.h"
#include "platform/services/ScratchFolder.h"

namespace brindlemoor::prefs {
namespace {

using testing::ReadText;

std::vector<std::filesystem::path> CopiesIn(const std::filesystem::path& dir, const std::string& label) {
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("prefs.json." + label + "-")) {
            copies.push_back(entry.path());
        }
    }
    return copies;
}

TEST(PreferenceStoreTest, EveryChangeIsOnDiskAtOnceAndSurvivesAReopen) {
    testing::ScratchFolder dir;
    {
        PreferenceStore store(dir / "prefs.json");
        store.SetInt("count", -7);
        store.SetFloat("save_volumeMusic1234", 0.25f);
        store.SetString("date", "2026-12-22T10:00:00Z");
        store.SetFloat("tiny", 0.1f);
        // No Save() and no clean close: the store must not depend on either.
        PreferenceStore reopened(dir / "prefs.json");
        EXPECT_EQ(reopened.GetInt("count"), -7);
        EXPECT_EQ(reopened.GetFloat("save_volumeMusic1234"), 0.25f);
        EXPECT_EQ(reopened.GetFloat("tiny"), 0.1f);  // exact, not a rounded decimal
        EXPECT_EQ(reopened.GetString("date"), "2026-12-22T10:00:00Z");
        store.DeleteKey("count");
    }
    PreferenceStore reopened(dir / "prefs.json");
    EXPECT_FALSE(reopened.HasKey("count"));
    EXPECT_EQ(reopened.GetInt("count", 3), 3);
}

TEST(PreferenceStoreTest, AMissingKeyOrAValueOfAnotherTypeReadsAsTheDefault) {
    testing::ScratchFolder dir;
    PreferenceStore store(dir / "prefs.json");
    store.SetString("text", "1");
    store.SetInt("int", 1);
    store.SetFloat("float", 1.0f);

    EXPECT_EQ(store.GetInt("missing", 5), 5);
    EXPECT_EQ(store.GetInt("text", 5), 5);
    EXPECT_EQ(store.GetInt("float", 5), 5);
    EXPECT_EQ(store.GetFloat("int", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("int", "none"), "none");

    store.SetFloat("int", 2.0f);  // a set of another type replaces the value
    EXPECT_EQ(store.GetFloat("int"), 2.0f);
    EXPECT_EQ(store.GetInt("int", 9), 9);
}

TEST(PreferenceStoreTest, SettingTheValueAlreadyHeldWritesNothing) {
    testing::ScratchFolder dir;
    PreferenceStore store(dir / "prefs.json");
    store.SetFloat("volume", 1.0f);
    std::filesystem::remove(dir / "prefs.json");

    store.SetFloat("volume", 1.0f);

    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));
}

TEST(PreferenceStoreTest, ANonFiniteFloatIsRefused) {
    testing::ScratchFolder dir;
    log::ScopedCapture capture;
    PreferenceStore store(dir / "prefs.json");
    store.SetFloat("volume", 0.5f);

    store.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());

    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_TRUE(capture->Contains(log::Level::Error, "Refused to store the preference volume"));
}

TEST(PreferenceStoreTest, AnUnreadableFileIsKeptAsideAndLogged) {
    const std::vector<std::string> badFiles = {
        "{ torn",
        R"({"format": 1, "values": {"k": {"int": "three"}}})",
        R"({"format": 99, "values": {}})",
        R"([1, 2, 3])",
    };
    for (const std::string& content : badFiles) {
        SCOPED_TRACE(content);
        testing::ScratchFolder dir;
        std::ofstream(dir / "prefs.json") << content;
        log::ScopedCapture capture;

        PreferenceStore store(dir / "prefs.json");
        store.SetInt("fresh", 1);

        auto copies = CopiesIn(dir.Path(), "corrupt");
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadText(copies[0]), content);
        EXPECT_TRUE(capture->Contains(log::Level::Error, "kept it as " + copies[0].string()));
        EXPECT_FALSE(store.HasKey("k"));
        EXPECT_EQ(PreferenceStore(dir / "prefs.json").GetInt("fresh"), 1);
    }
}

// What is not a readable file is no judgement on any content: it is kept aside as "unreadable"
// with a line that says what it is, the store opens at once (a FIFO never blocks it) and works.
TEST(PreferenceStoreTest, AStoreThatCannotGiveTheFileBackIsKeptAsideAsUnreadable) {
    const std::string intact = R"({"format": 1, "values": {"k": {"int": 3}}})";
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&, testing::FaultyFileCalls&)> make;
        const char* why;
    } cases[] = {
        {"an I/O error on reading",
         [&](const std::filesystem::path& file, testing::FaultyFileCalls& calls) {
             std::ofstream(file) << intact;
             calls.Fail(testing::FaultyFileCalls::Call::Read, "/prefs.json", EIO);
         },
         "Input/output error"},
        {"a FIFO", [](const std::filesystem::path& file, auto&) { ::mkfifo(file.c_str(), 0644); },
         "it is a FIFO"},
        {"a link to /dev/zero",
         [](const std::filesystem::path& file, auto&) { std::filesystem::create_symlink("/dev/zero", file); },
         "it is a device"},
        {"a folder",
         [](const std::filesystem::path& file, auto&) { std::filesystem::create_directory(file); },
         "it is a folder"},
        {"a valid file over the cap",
         [](const std::filesystem::path& file, auto&) {
             std::ofstream(file) << R"({"format": 1, "values": {"k": {"text": ")"
                                 << std::string(PreferenceStore::MaxFileBytes, 'x') << R"("}}})";
         },
         "larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ScratchFolder dir;
        testing::FaultyFileCalls calls;
        services::ScopedFileCalls use(calls);
        c.make(dir / "prefs.json", calls);
        log::ScopedCapture capture;

        PreferenceStore store(dir / "prefs.json");
        calls.Heal();
        EXPECT_FALSE(store.HasKey("k"));
        EXPECT_TRUE(capture->Contains(log::Level::Error, c.why));
        EXPECT_FALSE(capture->Contains("corrupt"));
        const auto copies = CopiesIn(dir.Path(), "unreadable");
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(capture->Contains(log::Level::Error, "kept it as " + copies[0].string()));
        if (std::string(c.name) == "an I/O error on reading") {
            EXPECT_EQ(ReadText(copies[0]), intact);  // moved, never rewritten
        }
        store.SetInt("fresh", 1);
        EXPECT_EQ(PreferenceStore(dir / "prefs.json").GetInt("fresh"), 1);
    }
}

TEST(PreferenceStoreTest, ValuesTooLargeForTheFileAreRefusedAtTheWrite) {
    testing::ScratchFolder dir;
    log::ScopedCapture capture;
    PreferenceStore store(dir / "prefs.json");
    store.SetInt("small", 1);
    store.SetString("huge", std::string(PreferenceStore::MaxFileBytes, 'x'));
    EXPECT_TRUE(capture->Contains(log::Level::Error, "more than the 1048576 a preferences file may have"));
    EXPECT_EQ(PreferenceStore(dir / "prefs.json").GetInt("small"), 1);  // the file stays readable
}

TEST(PreferenceStoreTest, AFailedWriteIsLoggedKeptInMemoryAndRetriedBySave) {
    testing::ScratchFolder dir;
    log::ScopedCapture capture;
    PreferenceStore store(dir / "later" / "prefs.json");  // its folder does not exist yet

    store.SetInt("level", 4);

    EXPECT_EQ(store.GetInt("level"), 4);
    EXPECT_TRUE(capture->Contains(log::Level::Error, "Cannot write the preferences"));
    std::filesystem::create_directory(dir / "later");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(dir / "later" / "prefs.json").GetInt("level"), 4);
}

// A tool that forgot the data folder's lock used to write beside a running game, and one of the
// two lost keys in silence.
TEST(PreferenceStoreTest, AStoreIsRefusedAFolderAnotherProcessHolds) {
    testing::ScratchFolder dir;
    {
        PreferenceStore store(dir / "prefs.json");
        store.SetInt("kept", 1);
    }
    const std::string before = ReadText(dir / "prefs.json");
    {
        testing::OtherProcessLock game(dir.Path());
        EXPECT_THROW(PreferenceStore(dir / "prefs.json").SetInt("lost", 2), services::DataFolderBusy);
    }
    EXPECT_EQ(ReadText(dir / "prefs.json"), before);
    PreferenceStore store(dir / "prefs.json");  // the game has ended: the folder is free again
    store.SetInt("later", 3);
    EXPECT_EQ(PreferenceStore(dir / "prefs.json").GetInt("later"), 3);
}

TEST(PreferenceStoreTest, OpeningRemovesWritesAKillCutShort) {
    testing::ScratchFolder dir;
    std::ofstream(dir / "prefs.json.tmp-a1B2c3D4") << "{\"format\": 1, \"val";
    std::ofstream(dir / "other.json.tmp-a1B2c3D4") << "not ours";
    PreferenceStore store(dir / "prefs.json");
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp-a1B2c3D4"));
    EXPECT_TRUE(std::filesystem::exists(dir / "other.json.tmp-a1B2c3D4"));
}

TEST(PreferencesTest, TheCurrentStoreLivesInTheCurrentDataFolder) {
    testing::ScratchFolder dir;
    services::ScopedPlatform platform(
        {.device = std::make_shared<services::FakeDevice>("device", dir.Path())});

    Preferences::Current().SetInt("opened", 1);

    EXPECT_EQ(&Preferences::Current(), &Preferences::Current());
    EXPECT_EQ(PreferenceStore(dir / Preferences::FileName).GetInt("opened"), 1);
}

}  // namespace
}  // namespace brindlemoor::prefs
