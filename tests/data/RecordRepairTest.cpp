#include "data/RecordRepair.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/SaverTestEnvironment.h"

namespace brindlemoor::data {
namespace {

using Record = UserData::SaveData;
using Bottles = std::vector<std::pair<int, int>>;  // {level, position}, in list order
using testing::SaverTestEnvironment;

Bottles BottlesOf(const Record& record) {
    Bottles bottles;
    for (const UserData::MergeSlotData& entry : *record.mergeSlots) {
        bottles.emplace_back(entry.level, entry.positionIndex);
    }
    return bottles;
}

// Every position taken by a level-1 bottle, in position order.
std::vector<UserData::MergeSlotData> FullBoard() {
    std::vector<UserData::MergeSlotData> board;
    for (int position = 0; position < UserData::BoardPositions; ++position) {
        board.push_back({1, position});
    }
    return board;
}

struct DamageCase {
    const char* name;
    std::function<void(Record&)> damage;
    int skin;
    int background;
    std::vector<std::int32_t> unlocked;
    Bottles bottles;
    std::vector<std::string> logged;  // the repairs, in order
};

// A save holding values the game never writes loads mended, says what it mended, and is saved so.
TEST(DataRecordRepair, ADamagedRecordLoadsMendedLogsEachRepairAndIsSaved) {
    Bottles fullBoard;
    for (const UserData::MergeSlotData& entry : FullBoard()) {
        fullBoard.emplace_back(entry.level, entry.positionIndex);
    }
    const DamageCase cases[] = {
        {"skin out of range",
         [](Record& r) { r.gameplay->currentSkinIndex = 16; },
         0,
         2,
         {0, 3},
         {{3, 5}},
         {"Chosen skin 16 is out of range, now 0"}},
        {"negative skin and background",
         [](Record& r) {
             r.gameplay->currentSkinIndex = -1;
             r.gameplay->currentBackgroundIndex = -3;
         },
         0,
         0,
         {0, 3},
         {{3, 5}},
         {"Chosen skin -1 is out of range, now 0", "Chosen background -3 is out of range, now 0"}},
        {"background out of range",
         [](Record& r) { r.gameplay->currentBackgroundIndex = 6; },
         3,
         0,
         {0, 3},
         {{3, 5}},
         {"Chosen background 6 is out of range, now 0"}},
        {"unlocked skins out of range and repeated",
         [](Record& r) { *r.unlockedSkinIndexes = {0, 3, 16, 3, -1, 15}; },
         3,
         2,
         {0, 3, 15},
         {{3, 5}},
         {"Unlocked skin 16 is out of range, removed", "Unlocked skin 3 is listed twice, removed",
          "Unlocked skin -1 is out of range, removed"}},
        {"no unlocked skin left",
         [](Record& r) { *r.unlockedSkinIndexes = {99}; },
         3,
         2,
         {0},
         {{3, 5}},
         {"Unlocked skin 99 is out of range, removed"}},
        {"two bottles on one position",
         [](Record& r) {
             *r.mergeSlots = {{2, 0}, {4, 0}, {1, 1}};
         },
         3,
         2,
         {0, 3},
         {{2, 0}, {4, 2}, {1, 1}},
         {"Merge bottle of level 4 at position 0 shares its position, moved to position 2"}},
        {"a bottle off the board keeps no well-placed one from its place",
         [](Record& r) {
             *r.mergeSlots = {{1, -4}, {6, 16}, {3, 0}};
         },
         3,
         2,
         {0, 3},
         {{1, 1}, {6, 2}, {3, 0}},
         {"Merge bottle of level 1 at position -4 is off the board, moved to position 1",
          "Merge bottle of level 6 at position 16 is off the board, moved to position 2"}},
        {"bottles of no level",
         [](Record& r) {
             *r.mergeSlots = {{16, 4}, {-1, 5}, {15, 6}};
         },
         3,
         2,
         {0, 3},
         {{15, 6}},
         {"Merge bottle of level 16 at position 4 has no such level, removed",
          "Merge bottle of level -1 at position 5 has no such level, removed"}},
        {"a bottle more than the board holds",
         [](Record& r) {
             *r.mergeSlots = FullBoard();
             r.mergeSlots->push_back({7, 3});
         },
         3,
         2,
         {0, 3},
         fullBoard,
         {"Merge bottle of level 7 at position 3 has no free position, removed"}},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        SaverTestEnvironment env;
        auto written = UserData::DefaultRecord();
        written->coins = 70;
        written->gameplay->levelIndex = 4;
        written->gameplay->currentSkinIndex = 3;
        written->gameplay->currentBackgroundIndex = 2;
        *written->unlockedSkinIndexes = {0, 3};
        *written->mergeSlots = {{3, 5}};
        c.damage(*written);
        Saver<Record>::Save(written, env.SaveFile().string());
        env.capture.Sink().Clear();
        const int writesBefore = env.Writes();

        UserData user(env.timers);
        env.Pump();
        ASSERT_TRUE(user.Loaded());
        const auto expectMended = [&c](const Record& record) {
            EXPECT_EQ(record.coins, 70);
            EXPECT_EQ(record.gameplay->levelIndex, 4);
            EXPECT_EQ(record.gameplay->currentSkinIndex, c.skin);
            EXPECT_EQ(record.gameplay->currentBackgroundIndex, c.background);
            EXPECT_EQ(*record.unlockedSkinIndexes, c.unlocked);
            EXPECT_EQ(BottlesOf(record), c.bottles);
        };
        expectMended(*user.Data());
        EXPECT_EQ(user.SkinIndex().Value(), c.skin);
        EXPECT_EQ(user.BackgroundIndex().Value(), c.background);
        std::vector<std::string> logged;
        for (const log::Entry& entry : env.capture.Sink().Entries()) {
            const std::string prefix = "[UserData] - ***: Damaged record: ";
            if (entry.text.starts_with(prefix)) {
                EXPECT_EQ(entry.level, log::Level::Error);
                logged.push_back(entry.text.substr(prefix.size()));
            }
        }
        EXPECT_EQ(logged, c.logged);

        EXPECT_EQ(env.Writes() - writesBefore, 1) << "the mended record is saved at once";
        expectMended(*Saver<Record>::Load(env.SaveFile().string()));
    }
}

TEST(DataRecordRepair, ASoundRecordAtTheEdgesOfTheRangesIsLeftAsItIs) {
    SaverTestEnvironment env;
    auto written = UserData::DefaultRecord();
    written->gameplay->currentSkinIndex = 15;
    written->gameplay->currentBackgroundIndex = 5;
    *written->unlockedSkinIndexes = {0, 15, 7};
    *written->mergeSlots = {{15, 15}, {0, 0}, {15, 1}};
    Saver<Record>::Save(written, env.SaveFile().string());
    const int writesBefore = env.Writes();

    UserData user(env.timers);
    env.Pump();
    ASSERT_TRUE(user.Loaded());
    EXPECT_EQ(user.Data()->gameplay->currentSkinIndex, 15);
    EXPECT_EQ(user.Data()->gameplay->currentBackgroundIndex, 5);
    EXPECT_EQ(*user.Data()->unlockedSkinIndexes, (std::vector<std::int32_t>{0, 15, 7}));
    EXPECT_EQ(BottlesOf(*user.Data()), (Bottles{{15, 15}, {0, 0}, {15, 1}}));
    EXPECT_TRUE(RepairDamagedRecord(*user.Data()).empty());
    env.AdvanceTo(5);
    EXPECT_EQ(env.Writes(), writesBefore) << "nothing to mend, nothing written";
}

}  // namespace
}  // namespace brindlemoor::data
