#include "data/ProgressFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SaverTestEnvironment.h"
#include "platform/crypto/Crypto.h"
#include "platform/serial/Record.h"

// Named apart, so the suite compiles as one unity file with the saver's tests.
namespace brindlemoor::data::progress_file_test {
namespace {

using Record = UserData::SaveData;
using testing::LoadedUserData;
using testing::SaverTestEnvironment;

// A player well into the game, with a level left mid-way.
std::shared_ptr<Record> MidGameRecord() {
    auto record = UserData::DefaultRecord();
    record->coins = 1730;
    *record->gameplay = {42, 3, 2, 5, 1, 9};
    record->mergeTimes = 17;
    *record->mergeSlots = {{0, 0}, {2, 5}, {3, 11}};
    *record->unlockedSkinIndexes = {0, 1, 2, 3};
    *record->unlockedBackgroundIndexes = {0, 4, 2};
    record->levelSolves->push_back({.level = 41, .pours = 30, .hints = 1, .fewestPours = 28});
    *record->daily = {"2026-12-24", true, 20, 18, "2026-12-24", 3};
    record->levelInProgress = std::make_shared<UserData::LevelInProgressData>(
        UserData::LevelInProgressData{42, "00112233aabbccdd", 1, {{0, 5, 2}, {3, 0, 1}}});
    return record;
}

std::string Hex(const crypto::Bytes& bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) {
        static constexpr char Digits[] = "0123456789abcdef";
        text += Digits[byte >> 4];
        text += Digits[byte & 15];
    }
    return text;
}

// A progress file around `record`, with a checksum that matches it: what a hand-made file would be.
std::string WellSealed(const nlohmann::json& record, int version = ProgressFile::Version) {
    const std::string text = record.dump();
    nlohmann::json file = {{"format", ProgressFile::Format}, {"version", version}, {"record", record}};
    file["sha256"] = Hex(crypto::Sha256({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
    return file.dump();
}

TEST(DataProgressFile, ExportThenImportOnAnotherDeviceGivesTheSameRecordAndKeepsTheReplacedOne) {
    brindlemoor::testing::ScratchFolder outside;
    const std::filesystem::path file = outside / "progress.json";
    nlohmann::json exported;
    {
        SaverTestEnvironment first("first-device");
        Saver<Record>::Save(MidGameRecord(), first.SaveFile().string());
        const auto user = LoadedUserData(first);
        ProgressFile::Export(*user->Data(), file);
        exported = serial::ToJson(*user->Data());
    }

    SaverTestEnvironment second("second-device");
    const auto user = LoadedUserData(second);
    user->Coins().SetValue(12);
    second.Pump();
    const nlohmann::json replaced = serial::ToJson(*user->Data());
    int shown = -1;
    const rx::Subscription told =
        user->OnRecordReplaced().Subscribe([&](const rx::Unit&) { shown = user->Coins().Value(); });
    auto save = user->ReplaceRecord(ProgressFile::Import(file));
    second.Pump();
    ASSERT_TRUE(save.IsDone());
    EXPECT_TRUE(save.Result().ReachedDisk());
    EXPECT_EQ(serial::ToJson(*user->Data()), exported);
    EXPECT_EQ(user->Coins().Value(), 1730);
    EXPECT_EQ(user->Undos().Value(), 9);
    EXPECT_EQ(shown, 1730) << "those who show the record are told once it is in place";

    // What the second device now loads, and what it kept.
    second.Restart("second-device");
    EXPECT_EQ(serial::ToJson(*Saver<Record>::Load(second.SaveFile().string())), exported);
    const auto kept = Saver<Record>::Load((second.Root() / "data" / UserData::BeforeImportFileName).string());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(serial::ToJson(*kept), replaced);
}

TEST(DataProgressFile, EverySingleByteFlipOfAFileIsRefused) {
    const std::string text = ProgressFile::Write(*MidGameRecord());
    ASSERT_EQ(serial::ToJson(ProgressFile::Read(text)), serial::ToJson(*MidGameRecord()));
    for (size_t i = 0; i < text.size(); ++i) {
        for (const char flip : {'\x01', '\x20'}) {
            std::string damaged = text;
            damaged[i] = static_cast<char>(damaged[i] ^ flip);
            EXPECT_THROW(ProgressFile::Read(damaged), ProgressFileError) << "byte " << i << " of\n" << text;
        }
    }
}

TEST(DataProgressFile, DamagedForeignAndUnsoundFilesAreRefusedSayingWhy) {
    const std::string good = ProgressFile::Write(*MidGameRecord());
    nlohmann::json record = serial::ToJson(*MidGameRecord());
    nlohmann::json noGameplay = record;
    noGameplay.erase("gameplay");
    nlohmann::json wrongType = record;
    wrongType["coins"] = "many";
    nlohmann::json skinOutOfRange = record;
    skinOutOfRange["gameplay"]["currentSkinIndex"] = 99;
    nlohmann::json noLevel = record;
    noLevel["gameplay"]["levelIndex"] = 0;
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"cut in half", good.substr(0, good.size() / 2), "not a Brindlemoor progress file"},
        {"cut at its last brace", good.substr(0, good.rfind('}')), "not a Brindlemoor progress file"},
        {"empty", "", "not a Brindlemoor progress file"},
        {"binary", std::string("\x93\x11\x00\xff", 4), "not a Brindlemoor progress file"},
        {"another program's JSON", R"({"format": "notes", "version": 1})", "not a Brindlemoor progress file"},
        {"a JSON list", "[1, 2]", "not a Brindlemoor progress file"},
        {"a newer version", WellSealed(record, 2), "update the game"},
        {"no checksum",
         nlohmann::json{{"format", ProgressFile::Format}, {"version", 1}, {"record", record}}.dump(),
         "checksum is missing"},
        {"a record without its gameplay", WellSealed(noGameplay), "no \"gameplay\""},
        {"a field of the wrong type", WellSealed(wrongType), "not valid"},
        {"a skin the game does not have", WellSealed(skinOutOfRange), "values the game never writes"},
        {"no level", WellSealed(noLevel), "has no level"},
    };
    for (const auto& c : cases) {
        try {
            ProgressFile::Read(c.text);
            ADD_FAILURE() << c.name << " was read";
        } catch (const ProgressFileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos)
                << c.name << ": " << error.what();
        }
    }
    EXPECT_NO_THROW(ProgressFile::Read(WellSealed(record)))
        << "the hand-made file is sound when nothing is off";
}

TEST(DataProgressFile, ASaveFileIsNoProgressFileAndAMissingFileIsNamed) {
    SaverTestEnvironment env;
    Saver<Record>::Save(MidGameRecord(), env.SaveFile().string());
    EXPECT_THROW(ProgressFile::Import(env.SaveFile()), ProgressFileError);
    try {
        ProgressFile::Import(env.Root() / "nothing.json");
        ADD_FAILURE() << "a missing file was read";
    } catch (const ProgressFileError& error) {
        EXPECT_NE(std::string(error.what()).find("nothing.json"), std::string::npos) << error.what();
    }
}

TEST(DataProgressFile, TheNewestFileOfTheExportsFolderIsTheOneToImport) {
    brindlemoor::testing::ScratchFolder folder;
    EXPECT_FALSE(ProgressFile::Newest(folder.Path()).has_value());
    ProgressFile::Export(*MidGameRecord(), folder / "progress-1.json");
    ProgressFile::Export(*MidGameRecord(), folder / "progress-2.json");
    brindlemoor::testing::WriteText(folder / "notes.txt", "not a progress file");
    std::filesystem::last_write_time(
        folder / "progress-1.json",
        std::filesystem::last_write_time(folder / "progress-2.json") + std::chrono::seconds(5));
    EXPECT_EQ(ProgressFile::Newest(folder.Path()), folder / "progress-1.json");
    EXPECT_EQ(ProgressFile::NewFileName().rfind("progress-", 0), 0u);
}

TEST(DataUserData, ARecordWithoutTheLevelInProgressLoadsWithNone) {
    SaverTestEnvironment env;
    nlohmann::json older = serial::ToJson(*MidGameRecord());
    older.erase("levelInProgress");
    Saver<Record>::Save(std::make_shared<Record>(serial::FromJson<Record>(older)), env.SaveFile().string());
    const auto user = LoadedUserData(env);
    EXPECT_EQ(user->Data()->levelInProgress, nullptr);
    EXPECT_EQ(user->Data()->gameplay->levelIndex, 42);
}

}  // namespace
}  // namespace brindlemoor::data::progress_file_test
