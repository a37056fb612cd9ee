#include "data/UserData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/SaverTestEnvironment.h"
#include "data/saver/RecordIntegrity.h"
#include "platform/serial/Cbor.h"
#include "platform/serial/Record.h"

namespace brindlemoor::data {
namespace {

using Record = UserData::SaveData;
using testing::LoadedUserData;
using testing::SaverTestEnvironment;

// Writes `record` as the save file of the current device, as an earlier run of the game would.
void WriteSave(SaverTestEnvironment& env, const std::shared_ptr<Record>& record) {
    Saver<Record>::Save(record, env.SaveFile().string());
    env.capture.Sink().Clear();
}

std::shared_ptr<Record> ReadSave(SaverTestEnvironment& env) {
    env.Restart("device-123");
    return Saver<Record>::Load(env.SaveFile().string());
}

crypto::Bytes FromHex(const std::string& hex) {
    crypto::Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

const std::string Fixtures = std::string(BRINDLEMOOR_TESTS_DIR) + "/data/fixtures/";

TEST(DataUserData, TheFirstStartGivesTheNewPlayersRecord) {
    SaverTestEnvironment env;
    UserData user(env.timers);
    EXPECT_FALSE(user.Loaded());
    EXPECT_EQ(user.Coins().Value(), 0);
    env.Pump();
    ASSERT_TRUE(user.Loaded());
    const Record& record = *user.Data();
    EXPECT_EQ(record.coins, 0);
    EXPECT_EQ(record.gameplay->levelIndex, 1);
    ASSERT_EQ(record.mergeSlots->size(), 1u);
    EXPECT_EQ((*record.mergeSlots)[0].level, 0);
    EXPECT_EQ((*record.mergeSlots)[0].positionIndex, 0);
    EXPECT_EQ(*record.unlockedSkinIndexes, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(*record.unlockedBackgroundIndexes, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(env.capture->Contains(log::Level::Info, "[UserData] - ***: Loaded"));
    env.AdvanceTo(5);
    EXPECT_FALSE(std::filesystem::exists(env.SaveFile()));  // written only after the first change
}

TEST(DataUserData, LoadRepairsOlderAndDamagedRecords) {
    const struct {
        const char* name;
        std::function<void(Record&)> change;
    } cases[] = {
        {"level 0", [](Record& r) { r.gameplay->levelIndex = 0; }},
        {"negative level", [](Record& r) { r.gameplay->levelIndex = -7; }},
        {"empty lists",
         [](Record& r) {
             r.mergeSlots->clear();
             r.unlockedSkinIndexes->clear();
             r.unlockedBackgroundIndexes->clear();
         }},
        {"absent parts",
         [](Record& r) {
             r.gameplay = nullptr;
             r.mergeSlots = nullptr;
             r.unlockedSkinIndexes = nullptr;
             r.unlockedBackgroundIndexes = nullptr;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaverTestEnvironment env;
        auto record = std::make_shared<Record>();
        record->coins = 40;
        c.change(*record);
        WriteSave(env, record);

        const auto user = LoadedUserData(env);
        const Record& loaded = *user->Data();
        EXPECT_EQ(loaded.coins, 40);
        EXPECT_EQ(loaded.gameplay->levelIndex, 1);
        EXPECT_EQ(*loaded.unlockedSkinIndexes, (std::vector<std::int32_t>{0}));
        EXPECT_EQ(*loaded.unlockedBackgroundIndexes, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
        ASSERT_EQ(loaded.mergeSlots->size(), 1u);
        EXPECT_EQ((*loaded.mergeSlots)[0].positionIndex, 0);
    }
}

// Spending and choosing are batched into one write a second after the first change; what the
// player earned (a reward, coins won) is written at the end of the frame it was earned in.
TEST(DataUserData, PropertiesMirrorTheRecordAndSaveEarnedValuesAtOnce) {
    SaverTestEnvironment env;
    auto record = UserData::DefaultRecord();
    record->coins = 100;
    record->gameplay->hintsCount = 3;
    record->gameplay->stepsBack = 4;
    record->gameplay->skipsCount = 5;
    record->gameplay->currentSkinIndex = 6;
    record->gameplay->currentBackgroundIndex = 2;
    WriteSave(env, record);
    const int writesBefore = env.Writes();
    const auto writes = [&] { return env.Writes() - writesBefore; };

    UserData user(env.timers);
    user.Coins().SetValue(999);  // changes while loading are replaced by the record's values
    env.Pump();
    EXPECT_EQ(user.Coins().Value(), 100);
    EXPECT_EQ(user.Hints().Value(), 3);
    EXPECT_EQ(user.Undos().Value(), 4);
    EXPECT_EQ(user.Skips().Value(), 5);
    EXPECT_EQ(user.SkinIndex().Value(), 6);
    EXPECT_EQ(user.BackgroundIndex().Value(), 2);

    user.Hints().SetValue(3);  // the value it holds: nothing to save
    env.AdvanceTo(3);
    EXPECT_EQ(writes(), 0);

    user.Coins().SetValue(90);
    EXPECT_EQ(user.Data()->coins, 90);
    env.AdvanceTo(3.3);
    user.Coins().SetValue(60);
    user.Undos().SetValue(1);
    user.Skips().SetValue(0);
    user.SkinIndex().SetValue(7);
    user.BackgroundIndex().SetValue(5);
    env.AdvanceTo(3.6);
    user.Hints().SetValue(2);
    env.AdvanceTo(3.99);
    EXPECT_EQ(writes(), 0);
    env.AdvanceTo(4.0);
    EXPECT_EQ(writes(), 1);
    env.AdvanceTo(9);
    EXPECT_EQ(writes(), 1);
    auto saved = ReadSave(env);
    EXPECT_EQ(saved->coins, 60);
    EXPECT_EQ(saved->gameplay->stepsBack, 1);
    EXPECT_EQ(saved->gameplay->skipsCount, 0);
    EXPECT_EQ(saved->gameplay->currentSkinIndex, 7);
    EXPECT_EQ(saved->gameplay->currentBackgroundIndex, 5);
    EXPECT_EQ(saved->gameplay->hintsCount, 2);

    user.Coins().SetValue(250);  // a reward: coins and a hint, in one frame
    user.Hints().SetValue(3);
    env.Pump();  // the clock stands still: no delayed save is due
    EXPECT_EQ(writes(), 2);
    saved = ReadSave(env);
    EXPECT_EQ(saved->coins, 250);
    EXPECT_EQ(saved->gameplay->hintsCount, 3);
}

TEST(DataUserData, DoWhenLoadedRunsInOrderOnceLoaded) {
    SaverTestEnvironment env;
    UserData user(env.timers);
    std::vector<std::string> order;
    user.DoWhenLoaded([&](const std::shared_ptr<Record>& record) {
        order.push_back("first level " + std::to_string(record->gameplay->levelIndex));
    });
    user.DoWhenLoaded(nullptr);
    user.DoWhenLoaded([&](const std::shared_ptr<Record>&) { order.push_back("second"); });
    EXPECT_TRUE(order.empty());
    env.Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"first level 1", "second"}));
    user.DoWhenLoaded([&](const std::shared_ptr<Record>& record) {
        order.push_back(record == user.Data() ? "at once" : "other record");
    });
    EXPECT_EQ(order.back(), "at once");
}

TEST(DataUserData, PausingOrQuittingWritesThePendingSave) {
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "pause");
        SaverTestEnvironment env;
        auto user = LoadedUserData(env);
        user->Data()->gameplay->levelIndex = 2;  // a level completed...
        user->SaveDelayed();
        user->OnApplicationPause(false);  // resuming writes nothing
        SaverBase::WaitForPendingWork();
        EXPECT_EQ(env.Writes(), 0);
        if (quit) {
            user->OnQuit();  // ...and the game closed at once: on disk when OnQuit returns
        } else {
            user->OnApplicationPause(true);
            SaverBase::WaitForPendingWork();
        }
        EXPECT_EQ(env.Writes(), 1);
        user.reset();
        EXPECT_EQ(ReadSave(env)->gameplay->levelIndex, 2);
    }
}

TEST(DataUserData, QuittingTellsWhetherTheLastSaveReachedTheDisk) {
    SaverTestEnvironment env;
    auto user = LoadedUserData(env);
    EXPECT_TRUE(user->OnQuit());  // nothing to save
    user->Coins().SetValue(5);
    env.files.Fail(brindlemoor::testing::FaultyFileCalls::Call::Rename, "/data.dat", ENOSPC);
    EXPECT_FALSE(user->OnQuit());
    env.files.Heal();
    user->Coins().SetValue(6);
    EXPECT_TRUE(user->OnQuit());
    EXPECT_EQ(ReadSave(env)->coins, 6);
}

// The background load used to end with an error on an I/O error and never report loaded.
TEST(DataUserData, AnIoErrorOnTheSaveStillEndsTheLoad) {
    SaverTestEnvironment env;
    WriteSave(env, UserData::DefaultRecord());
    env.files.Fail(brindlemoor::testing::FaultyFileCalls::Call::Read, "/data.dat", EIO);
    const auto user = LoadedUserData(env);
    EXPECT_EQ(user->Data()->gameplay->levelIndex, 1);
    EXPECT_EQ(env.KeptFiles().size(), 1u);
}

TEST(DataUserData, TheFirstSaveFormatStillLoads) {
    std::ifstream hexFile(Fixtures + "save-v1.cbor.hex");
    std::string hex;
    hexFile >> hex;
    ASSERT_FALSE(hex.empty());

    SaverTestEnvironment env("fixture-device");
    std::ifstream cipherFile(Fixtures + "save-v1-fixture-device.dat", std::ios::binary);
    env.WriteFile(env.SaveFile(), crypto::Bytes((std::istreambuf_iterator<char>(cipherFile)), {}));
    const auto user = LoadedUserData(env);
    const Record& record = *user->Data();
    EXPECT_EQ(record.coins, 1234);
    EXPECT_EQ(record.gameplay->levelIndex, 37);
    EXPECT_EQ(record.gameplay->currentSkinIndex, 3);
    EXPECT_EQ(record.gameplay->currentBackgroundIndex, 2);
    EXPECT_EQ(record.gameplay->hintsCount, 5);
    EXPECT_EQ(record.gameplay->skipsCount, 1);
    EXPECT_EQ(record.gameplay->stepsBack, 9);
    EXPECT_EQ(record.mergeTimes, 12);
    ASSERT_EQ(record.mergeSlots->size(), 2u);
    EXPECT_EQ((*record.mergeSlots)[1].level, 1);
    EXPECT_EQ((*record.mergeSlots)[1].positionIndex, 7);
    EXPECT_EQ(*record.unlockedSkinIndexes, (std::vector<std::int32_t>{0, 1, 3}));
    // Parts the first format did not have load empty.
    EXPECT_TRUE(record.levelSolves->empty()) << "no solves were kept then";
    EXPECT_EQ(record.levelInProgress, nullptr);
    ASSERT_NE(record.daily, nullptr);
    EXPECT_EQ(record.daily->date, "");
    EXPECT_EQ(record.daily->streak, 0);
    // Today's encoding of the same record is still byte for byte the first format, with the fields
    // added since.
    nlohmann::json today = serial::ReadCbor(serial::Encode(record));
    EXPECT_EQ(today["levelSolves"], nlohmann::json::array());
    today.erase("levelSolves");
    today.erase("daily");
    today.erase("levelInProgress");
    EXPECT_EQ(serial::WriteCbor(today), FromHex(hex));
    EXPECT_TRUE(env.KeptFiles().empty());
}

// The format with the solves of levels, written by make_save_v2.py: its records and integrity value
// are read, and today's encoding of the record is the same bytes.
TEST(DataUserData, TheSaveFormatWithLevelSolvesStillLoads) {
    std::ifstream hexFile(Fixtures + "save-v2.cbor.hex");
    std::string hex;
    hexFile >> hex;
    ASSERT_FALSE(hex.empty());

    SaverTestEnvironment env("fixture-device");
    std::ifstream cipherFile(Fixtures + "save-v2-fixture-device.dat", std::ios::binary);
    env.WriteFile(env.SaveFile(), crypto::Bytes((std::istreambuf_iterator<char>(cipherFile)), {}));
    const auto user = LoadedUserData(env);
    const Record& record = *user->Data();
    EXPECT_EQ(record.coins, 1234);
    EXPECT_EQ(record.gameplay->levelIndex, 37);
    ASSERT_EQ(record.levelSolves->size(), 3u);
    const UserData::LevelSolveData& first = record.levelSolves->front();
    EXPECT_EQ(first.level, 34);
    EXPECT_EQ(first.pours, 18);
    EXPECT_EQ(first.undos, 2);
    EXPECT_EQ(first.fewestPours, 15);
    EXPECT_FALSE(first.atMinimum);
    EXPECT_TRUE((*record.levelSolves)[1].atMinimum);
    nlohmann::json today = serial::ToJson(record);
    today.erase("daily");  // added since
    today.erase("levelInProgress");
    EXPECT_EQ(RecordIntegrity::Seal(today), FromHex(hex));
    EXPECT_TRUE(env.KeptFiles().empty());
}

TEST(DataUserData, LevelSolvesSurviveARestart) {
    SaverTestEnvironment env;
    {
        const auto user = LoadedUserData(env);
        UserData::LevelSolveData solve;
        solve.level = 1;
        solve.pours = 9;
        solve.hints = 1;
        solve.rewinds = 2;
        solve.fewestPours = 8;
        user->Data()->levelSolves->push_back(solve);
        solve.level = 2;
        solve.hints = 0;
        solve.rewinds = 0;
        solve.atMinimum = true;
        user->Data()->levelSolves->push_back(solve);
        auto save = user->Save();
        env.Pump();
        ASSERT_TRUE(save.IsDone());
    }
    env.Restart("device-123");  // the next start of the game on the same data folder
    const auto again = LoadedUserData(env);
    const Record::SolveList& solves = *again->Data()->levelSolves;
    ASSERT_EQ(solves.size(), 2u);
    EXPECT_EQ(solves[0].level, 1);
    EXPECT_EQ(solves[0].pours, 9);
    EXPECT_EQ(solves[0].hints, 1);
    EXPECT_EQ(solves[0].rewinds, 2);
    EXPECT_EQ(solves[0].fewestPours, 8);
    EXPECT_FALSE(solves[0].atMinimum);
    EXPECT_EQ(solves[1].level, 2);
    EXPECT_TRUE(solves[1].atMinimum);
}

}  // namespace
}  // namespace brindlemoor::data
