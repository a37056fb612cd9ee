#include "merge/MergeTutorial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "merge/MergeBoardFixture.h"
#include "merge/MergeUnitTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/WorldPoints.h"

namespace brindlemoor::merge {
namespace {

class MergeTutorialTest : public testing::MergeBoardFixture {
protected:
    render::SpriteRenderer& Pointer() const {
        for (render::SpriteRenderer* sprite :
             board->GameObject().GetComponentsInChildren<render::SpriteRenderer>(true)) {
            if (sprite->SpriteName() == MergePointerSprite) {
                return *sprite;
            }
        }
        throw std::logic_error("the board has no tutorial pointer");
    }
    bool PointerShows() const { return Pointer().GameObject().ActiveInHierarchy(); }
    core::Vec3 PointerAt() const { return Pointer().Transform().Position(); }
    core::Vec3 Slot(int index) const { return board->SlotPositions()[static_cast<size_t>(index)]; }
};

float Distance2D(core::Vec3 a, core::Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST_F(MergeTutorialTest, TwoBottlesOfOneLevelBeforeTheFirstMergeShowThePointerTravellingBetweenThem) {
    StartWith({{0, 2}, {0, 9}});
    ASSERT_TRUE(PointerShows());
    EXPECT_NEAR(Distance2D(PointerAt(), Slot(9)), 0, 0.05f) << "from the later bottle in slot order";
    EXPECT_NEAR(PointerAt().z, MergeTutorial::PointerDepth, 1e-4);
    world->AdvanceMilliseconds(MergeTutorial::PopSeconds * 1000);
    EXPECT_NEAR(Pointer().Transform().LocalScale().x, 1, 1e-4) << "it pops in";

    // Over some laps: always on the line from 9 to 2, reaching 2 and starting again at 9 every
    // 1.25 s.
    const float length = Distance2D(Slot(9), Slot(2));
    std::vector<double> restarts;
    float previous = Distance2D(PointerAt(), Slot(9));
    float nearest = length;
    for (int frame = 0; frame < 200; ++frame) {
        world->RunFrame();
        const core::Vec3 at = PointerAt();
        const float fromStart = Distance2D(at, Slot(9));
        EXPECT_NEAR(fromStart + Distance2D(at, Slot(2)), length, 1e-3) << "off the line at frame " << frame;
        nearest = std::min(nearest, Distance2D(at, Slot(2)));
        if (fromStart < previous - length / 2) {
            restarts.push_back(world->Time().time);
        }
        previous = fromStart;
    }
    EXPECT_LT(nearest, 0.05f) << "it reaches the other bottle";
    ASSERT_GE(restarts.size(), 2u);
    for (size_t lap = 1; lap < restarts.size(); ++lap) {
        EXPECT_NEAR(restarts[lap] - restarts[lap - 1], MergeTutorial::TravelSeconds, 0.021);
    }
}

TEST_F(MergeTutorialTest, ThePointerFollowsABottleThatWasMoved) {
    StartWith({{0, 2}, {0, 9}});
    Drag(9, 15);
    world->AdvanceMilliseconds(2 * MergeTutorial::TravelSeconds * 1000);  // a whole lap after the move
    float nearestStart = 100;
    float nearestOld = 100;
    for (int frame = 0; frame < 1250 / 20; ++frame) {
        world->RunFrame();
        nearestStart = std::min(nearestStart, Distance2D(PointerAt(), Slot(15)));
        nearestOld = std::min(nearestOld, Distance2D(PointerAt(), Slot(9)));
    }
    EXPECT_LT(nearestStart, 0.05f) << "a lap starts where the bottle is now";
    EXPECT_GT(nearestOld, 1) << "and no longer where it was";
}

// When a bottle arrives (or the board is rebuilt), the pointer shows only for a pair of one level
// before the first merge.
struct ArrivalCase {
    const char* name;
    std::vector<data::UserData::MergeSlotData> bottles;
    int mergeTimes;
    std::optional<data::UserData::MergeSlotData> arriving;
    bool shows;
};

class MergeTutorialArrivalTest : public MergeTutorialTest,
                                 public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(MergeTutorialArrivalTest, ThePointerShowsForAPairBeforeTheFirstMergeOnly) {
    const ArrivalCase& c = GetParam();
    StartWith(c.bottles, {0}, c.mergeTimes);
    if (c.arriving) {
        ASSERT_NE(board->CreateNew(*c.arriving, true), nullptr);
    }
    world->AdvanceMilliseconds(500);
    EXPECT_EQ(PointerShows(), c.shows);
}

INSTANTIATE_TEST_SUITE_P(
    Arrivals, MergeTutorialArrivalTest,
    ::testing::Values(ArrivalCase{"ASingleBottle", {{1, 0}}, 0, std::nullopt, false},
                      ArrivalCase{"ABottleOfAnotherLevel", {{1, 0}}, 0, {{2, 5}}, false},
                      ArrivalCase{"ABottleOfTheSameLevel", {{1, 0}}, 0, {{1, 5}}, true},
                      ArrivalCase{"APairAfterAMergeAtStart", {{0, 2}, {0, 9}}, 1, std::nullopt, false},
                      ArrivalCase{"APairAfterAMerge", {{1, 0}}, 3, {{1, 5}}, false}),
    [](const ::testing::TestParamInfo<ArrivalCase>& param) { return std::string(param.param.name); });

// The first merge is made by dragging the bottle under the pointer: the pointer takes no press,
// it hides within 0.25 s of the merge, and new pairs later never bring it back.
TEST_F(MergeTutorialTest, TheFirstMergeHidesThePointerForGood) {
    StartWith({{0, 2}, {0, 9}});
    world->AdvanceMilliseconds(MergeTutorial::TravelSeconds * 1000);  // the pointer is back over 9
    const core::Vec3 over = PointerAt() + core::Vec3{0, 0.6f, 0};     // on the hand, over the bottle
    const engine::GameObject* hit =
        ui::EventSystem::Current()->Raycast(ui::ScreenPointOf(*world->Engine().MainCamera(), over));
    ASSERT_NE(hit, nullptr) << "a bottle is under the hand";
    EXPECT_NE(hit, &Pointer().GameObject());

    std::optional<double> mergedAt;
    const rx::Subscription merges =
        board->OnMergeCounterChanged().Subscribe([&](const int&) { mergedAt = world->Time().time; });
    Drag(9, 2);
    ASSERT_TRUE(world->RunUntil([&] { return mergedAt.has_value(); }, 50));
    EXPECT_EQ(Board()[2], 1) << "the press reached the bottle under the pointer";
    ASSERT_TRUE(world->RunUntil([&] { return !PointerShows(); }, 50));
    EXPECT_LE(world->Time().time - *mergedAt, MergeTutorial::HideSeconds + world->StepSeconds() + 1e-9);

    ASSERT_NE(board->CreateNew(MergeSlotData{1, 5}, true), nullptr);
    ASSERT_NE(board->CreateNew(true), nullptr);
    ASSERT_NE(board->CreateNew(true), nullptr);
    ASSERT_TRUE(board->HasMergableUnits());
    world->AdvanceMilliseconds(1000);
    EXPECT_FALSE(PointerShows());
}

}  // namespace
}  // namespace brindlemoor::merge
