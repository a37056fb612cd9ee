#include "merge/MergeManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/saver/SaverBase.h"
#include "merge/MergeBoard.h"
#include "merge/MergeBoardFixture.h"
#include "merge/MergeInstaller.h"
#include "merge/MergeUnitTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SortingGroup.h"

namespace brindlemoor::merge {
namespace {

using Fixture = testing::MergeBoardFixture;
using Entries = std::vector<std::pair<int, int>>;  // {position, level}

class MergeManagerTest : public Fixture {};

std::vector<int> Levels(std::initializer_list<std::pair<int, int>> placed) {
    std::vector<int> levels(MergeManager::maxSkins, -1);
    for (const auto& [position, level] : placed) {
        levels[static_cast<size_t>(position)] = level;
    }
    return levels;
}

TEST_F(MergeManagerTest, TheBoardShowsTheRecordedBottlesOnTheirSlotsWithoutAnimation) {
    StartWith({{3, 5}, {0, 0}, {15, 12}});
    EXPECT_EQ(Board(), Levels({{5, 3}, {0, 0}, {12, 15}}));
    for (MergeUnit* unit : board->MergeUnits()) {
        EXPECT_EQ(unit->Transform().LocalScale().x, 1) << "no spawn animation at the rebuild";
        const core::Vec3 slot = board->SlotPositions()[static_cast<size_t>(unit->SaveData().positionIndex)];
        EXPECT_NEAR(unit->Transform().Position().x, slot.x, 1e-5);
        EXPECT_NEAR(unit->Transform().Position().y, slot.y, 1e-5);
        EXPECT_EQ(unit->GameObject().Name(), MergeUnitTemplateName(unit->SaveData().level));
    }
}

TEST_F(MergeManagerTest, ARestartShowsTheBoardAsItWasLeftWithoutAnimation) {
    StartWith({{1, 0}, {1, 1}, {6, 2}, {0, 7}});
    Drag(0, 1);  // a merge: its entry moves to the end of the list
    world->AdvanceMilliseconds(400);
    Drag(2, 12);  // a move
    world->AdvanceMilliseconds(400);
    ASSERT_NE(board->CreateNew(true), nullptr);  // and a bottle still popping in
    const std::vector<int> left = Board();
    ASSERT_EQ(left[1], 2);
    ASSERT_EQ(left[12], 6);

    Restart();
    EXPECT_EQ(Board(), left);
    for (MergeUnit* unit : board->MergeUnits()) {
        const core::Vec3 slot = board->SlotPositions()[static_cast<size_t>(unit->SaveData().positionIndex)];
        EXPECT_EQ(unit->Transform().LocalScale().x, 1) << "at position " << unit->SaveData().positionIndex;
        EXPECT_NEAR(unit->Transform().Position().x, slot.x, 1e-5);
        EXPECT_NEAR(unit->Transform().Position().y, slot.y, 1e-5);
        EXPECT_TRUE(unit->Draggable());
    }
    EXPECT_EQ(userData->Data()->mergeTimes, 1);
}

TEST_F(MergeManagerTest, CreateNewTakesTheOneFreePositionAndGivesNoneOnAFullBoard) {
    std::vector<MergeSlotData> fifteen;
    for (int position = 0; position < 16; ++position) {
        if (position != 9) {
            fifteen.push_back({position % 3, position});
        }
    }
    StartWith(fifteen);
    ASSERT_FALSE(board->IsFull());
    MergeUnit* added = board->CreateNew(true);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->SaveData().positionIndex, 9);
    EXPECT_EQ(added->SaveData().level, 0);
    EXPECT_EQ(added->Transform().LocalScale().x, 0) << "it pops in";
    world->AdvanceMilliseconds(300);
    EXPECT_NEAR(added->Transform().LocalScale().x, 1, 1e-4);

    EXPECT_TRUE(board->IsFull());
    EXPECT_EQ(board->CreateNew(true), nullptr);
    EXPECT_EQ(userData->Data()->mergeSlots->size(), 16U);
    EXPECT_EQ(Saved()->mergeSlots->size(), 16U) << "the new bottle is saved";
}

// What one drop does, from a board of two bottles.
struct DropCase {
    const char* name;
    std::vector<data::UserData::MergeSlotData> bottles;
    std::vector<std::int32_t> unlocked;
    int from;
    int to;
    Entries afterwards;
    std::vector<std::int32_t> unlockedAfterwards;
    std::vector<int> skinsEmitted;
    int mergeTimes;
};

class MergeDropTest : public Fixture, public ::testing::WithParamInterface<DropCase> {};

TEST_P(MergeDropTest, ADropMovesMergesOrSlidesBackAndTheSavedRecordFollows) {
    const DropCase& drop = GetParam();
    StartWith(drop.bottles, drop.unlocked);
    std::vector<int> skins;
    std::vector<int> counters;
    const rx::Subscription skinStream =
        board->OnNewBottleSkinUnlocked().Subscribe([&](const int& level) { skins.push_back(level); });
    const rx::Subscription counterStream =
        board->OnMergeCounterChanged().Subscribe([&](const int& times) { counters.push_back(times); });

    Drag(drop.from, drop.to);
    world->AdvanceMilliseconds(400);

    EXPECT_EQ(RecordByPosition(*userData->Data()), drop.afterwards);
    std::vector<int> shown(16, -1);
    for (const auto& [position, level] : drop.afterwards) {
        shown[static_cast<size_t>(position)] = level;
    }
    EXPECT_EQ(Board(), shown);
    EXPECT_EQ(*userData->Data()->unlockedSkinIndexes, drop.unlockedAfterwards);
    EXPECT_EQ(skins, drop.skinsEmitted);
    EXPECT_EQ(userData->Data()->mergeTimes, drop.mergeTimes);
    EXPECT_EQ(counters, drop.mergeTimes == 0 ? std::vector<int>{} : std::vector<int>{drop.mergeTimes});
    for (MergeUnit* unit : board->MergeUnits()) {
        EXPECT_TRUE(unit->Draggable()) << "every bottle can be dragged again once the drop is over";
    }
    const auto saved = Saved();
    EXPECT_EQ(RecordByPosition(*saved), drop.afterwards);
    EXPECT_EQ(saved->mergeTimes, drop.mergeTimes);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, MergeDropTest,
    ::testing::Values(
        DropCase{"ToAnEmptySlot", {{3, 0}, {5, 1}}, {0}, 0, 6, {{1, 5}, {6, 3}}, {0}, {}, 0},
        DropCase{"OnTheSameLevelUnlocksTheNext", {{3, 0}, {3, 1}}, {0}, 0, 1, {{1, 4}}, {0, 4}, {4}, 1},
        DropCase{"OnTheSameLevelAlreadyUnlockedStillCounts",
                 {{3, 0}, {3, 1}},
                 {0, 4},
                 0,
                 1,
                 {{1, 4}},
                 {0, 4},
                 {},
                 1},
        DropCase{
            "TwoOfTheHighestLevelSlideBack", {{15, 0}, {15, 1}}, {0}, 0, 1, {{0, 15}, {1, 15}}, {0}, {}, 0},
        DropCase{"OnAnotherLevelSlidesBack", {{2, 0}, {3, 1}}, {0}, 0, 1, {{0, 2}, {1, 3}}, {0}, {}, 0},
        DropCase{"OnItsOwnSlotSlidesBack", {{2, 0}, {2, 1}}, {0}, 0, 0, {{0, 2}, {1, 2}}, {0}, {}, 0}),
    [](const ::testing::TestParamInfo<DropCase>& param) { return std::string(param.param.name); });

TEST_F(MergeManagerTest, AMoveToAnEmptySlotSavesAtOnceAndEndsOnTheSlotAtDepthMinusOne) {
    StartWith({{3, 0}});
    Drag(0, 6);
    EXPECT_EQ(RecordByPosition(*userData->Data()), (Entries{{6, 3}})) << "the record changes at the drop";
    world->AdvanceMilliseconds(300);
    MergeUnit* unit = UnitAt(6);
    ASSERT_NE(unit, nullptr);
    const core::Vec3 slot = board->SlotPositions()[6];
    EXPECT_NEAR(unit->Transform().Position().x, slot.x, 1e-4);
    EXPECT_NEAR(unit->Transform().Position().y, slot.y, 1e-4);
    EXPECT_NEAR(unit->Transform().Position().z, -1, 1e-4);
    EXPECT_EQ(RecordByPosition(*Saved()), (Entries{{6, 3}}));
}

TEST_F(MergeManagerTest, TheDraggedBottleDrawsOverTheOthersUntilItIsLetGo) {
    StartWith({{1, 0}, {2, 5}});
    Grab(0, 5);
    const auto* group = UnitAt(0)->GetComponent<render::SortingGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(UnitAt(0)->Dragging());
    EXPECT_GT(group->SortingOrder(), UnitAt(5)->GetComponent<render::SortingGroup>()->SortingOrder());
    Release(5);
    EXPECT_EQ(group->SortingOrder(), MergeUnit::RestingOrder);
}

// A third bottle of the same level dropped during a merge, on the merge's target or on the slot
// the merging bottle left, slides back: no bottle counts in two merges.
class MergeDuringAMergeTest : public Fixture, public ::testing::WithParamInterface<int> {};

TEST_P(MergeDuringAMergeTest, ABottleDroppedOnAMergingPairSlidesBack) {
    StartWith({{2, 0}, {2, 1}, {2, 2}});
    Drag(0, 1);  // the merge's move takes 0.3 s
    EXPECT_FALSE(UnitAt(1)->Draggable()) << "the partner waits for the merge";
    Drag(2, GetParam());
    world->AdvanceMilliseconds(600);
    EXPECT_EQ(Board(), Levels({{1, 3}, {2, 2}}));
    EXPECT_EQ(RecordByPosition(*userData->Data()), (Entries{{1, 3}, {2, 2}}));
    EXPECT_EQ(userData->Data()->mergeTimes, 1);
    EXPECT_TRUE(UnitAt(2)->Draggable());
    EXPECT_EQ(RecordByPosition(*Saved()), (Entries{{1, 3}, {2, 2}}));
}

INSTANTIATE_TEST_SUITE_P(TargetOrLeftSlot, MergeDuringAMergeTest, ::testing::Values(1, 0));

TEST_F(MergeManagerTest, ABottleCannotBeDraggedWhileItSlidesBack) {
    StartWith({{2, 0}, {3, 1}});
    Drag(0, 1);
    MergeUnit* sliding = UnitAt(0);
    ASSERT_FALSE(sliding->Draggable());
    Drag(1, 0);  // the other bottle onto the slot of the one still sliding home
    world->AdvanceMilliseconds(600);
    EXPECT_EQ(Board(), Levels({{0, 2}, {1, 3}}));
}

TEST_F(MergeManagerTest, AMergedBottlesLinkToItsRecordEntrySurvivesTheListChanging) {
    StartWith({{0, 0}, {0, 1}, {1, 4}, {1, 7}});
    Drag(0, 1);  // two entries leave the list, one is added at its end
    world->AdvanceMilliseconds(400);
    ASSERT_NE(board->CreateNew(false), nullptr);  // the list grows
    Drag(4, 7);
    world->AdvanceMilliseconds(400);
    Drag(1, 10);  // the first merged bottle moves: its own entry follows
    world->AdvanceMilliseconds(400);
    const Entries expected{{7, 2}, {10, 1}, {board->MergeUnits().front()->SaveData().positionIndex, 0}};
    Entries sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(RecordByPosition(*userData->Data()), sorted);
    EXPECT_EQ(RecordByPosition(*Saved()), sorted);
    EXPECT_EQ(userData->Data()->mergeTimes, 2);
}

TEST_F(MergeManagerTest, ABottleRecordedButNotYetShownHoldsItsPosition) {
    StartWith({{1, 0}});
    const std::optional<int> earned = board->RecordNew();
    ASSERT_TRUE(earned.has_value());
    EXPECT_EQ(UnitAt(*earned), nullptr) << "shown only when asked";
    Drag(0, *earned);
    world->AdvanceMilliseconds(400);
    EXPECT_EQ(UnitAt(0)->SaveData().level, 1) << "the drop on the earned bottle's place slides back";
    MergeUnit* shown = board->ShowRecorded(*earned, true);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(board->ShowRecorded(*earned, true), shown) << "shown once";
    EXPECT_EQ(RecordByPosition(*Saved()), (Entries{{0, 1}, {*earned, 0}}));
}

TEST_F(MergeManagerTest, BeforeTheRecordLoadsNothingTouchesIt) {
    StartBeforeTheRecordLoads();
    world->AdvanceMilliseconds(200);
    ASSERT_FALSE(userData->Loaded());
    EXPECT_EQ(board->CreateNew(true), nullptr);
    EXPECT_FALSE(board->RecordNew().has_value());
    EXPECT_FALSE(board->IsFull());
    board->ClearAll();
    world->AdvanceMilliseconds(2000);
    EXPECT_TRUE(board->MergeUnits().empty());
    data::SaverBase::WaitForPendingWork();
    EXPECT_FALSE(std::filesystem::exists(scratch / "data" / "data.dat")) << "nothing was saved";
}

TEST_F(MergeManagerTest, ClearAllEmptiesTheBoardAndTheRecord) {
    StartWith({{1, 0}, {2, 3}});
    board->ClearAll();
    world->RunFrame();
    EXPECT_TRUE(board->MergeUnits().empty());
    EXPECT_TRUE(userData->Data()->mergeSlots->empty());
    // An empty board loads with the first start's bottle.
    EXPECT_EQ(RecordByPosition(*Saved()), (Entries{{0, 0}}));
}

TEST_F(MergeManagerTest, MergableUnitsNeedTwoOfOneLevel) {
    StartWith({{1, 0}, {2, 3}});
    EXPECT_FALSE(board->HasMergableUnits());
    ASSERT_NE(board->CreateNew(MergeSlotData{2, 8}, false), nullptr);
    EXPECT_TRUE(board->HasMergableUnits());
}

// A board short of slots or of bottle templates fails its scene's load, naming the count it has.
TEST_F(MergeManagerTest, FewerThanSixteenSlotsOrTemplatesFailTheSceneNamingTheCount) {
    struct Case {
        size_t slots;
        size_t templates;
        const char* named;
    };
    userData = std::make_shared<data::UserData>(world->Timers());
    world->Project().BindInstance(userData);
    for (const Case& c : {Case{16, 15, "MergeInstaller needs at least 16 merge-bottle templates, has 15"},
                          Case{12, 16, "MergeManager needs at least 16 slots, has 12"}}) {
        SCOPED_TRACE(c.named);
        const std::string scene = "Meta " + std::to_string(c.slots) + " " + std::to_string(c.templates);
        world->Engine().Scenes().Register(scene, [&c](engine::Scene& built) {
            MergeManager& meta = BuildMergeBoard(built);
            std::vector<MergeSlot*> slots = meta.GameObject().GetComponentsInChildren<MergeSlot>(true);
            slots.resize(c.slots);
            meta.SetMergeSlots(slots);
            std::vector<engine::Template> templates = MergeUnitTemplates();
            templates.resize(c.templates, templates.front());
            meta.GetComponent<MergeInstaller>()->SetMergeUnitPrefabs(std::move(templates));
        });
        world->Engine().Scenes().LoadSceneAsync(scene);
        world->RunFrames(3);
        EXPECT_TRUE(world->Log().Contains(c.named));
    }
}

}  // namespace
}  // namespace brindlemoor::merge
