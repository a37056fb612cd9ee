#include "merge/MergeUnit.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "merge/MergeBoardFixture.h"
#include "merge/MergeUnitEffects.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace brindlemoor::merge {
namespace {

using Fixture = testing::MergeBoardFixture;
using Heard = std::map<std::string, int>;  // hook name -> times fired

// Listens to every bottle's hooks from outside, as a sound component does: to the bottles on the
// board and to each one the board places from now on.
class HookListener {
public:
    explicit HookListener(MergeManager& board) {
        for (MergeUnit* unit : board.MergeUnits()) {
            Listen(*unit);
        }
        subscriptions.push_back(
            board.OnMergeUnitSpawned().Subscribe([this](MergeUnit* const& unit) { Listen(*unit); }));
    }
    const Heard& Hooks() const { return heard; }

private:
    void Listen(MergeUnit& unit) {
        const std::pair<const char*, SceneEvent*> hooks[] = {
            {"spawned", &unit.onSpawned},
            {"movedToNewPosition", &unit.onMovedToNewPosition},
            {"movedBack", &unit.onMovedBack},
            {"newAdded", &unit.onNewAdded},
            {"merged", &unit.onMerged}};
        for (const auto& [name, hook] : hooks) {
            subscriptions.push_back(hook->AsObservable().Subscribe(
                [this, hookName = std::string(name)](const rx::Unit&) { ++heard[hookName]; }));
        }
    }

    Heard heard;
    std::vector<rx::Subscription> subscriptions;
};

struct HookCase {
    const char* name;
    int to;
    Heard heard;
};

class MergeUnitHookTest : public Fixture, public ::testing::WithParamInterface<HookCase> {};

// Level 2 on slot 0 dropped on slot 6 (empty), 1 (level 2) or 3 (level 5).
TEST_P(MergeUnitHookTest, EachDropFiresItsHookOnceForAnyListener) {
    StartWith({{2, 0}, {2, 1}, {5, 3}});
    HookListener listener(*board);
    Drag(0, GetParam().to);
    world->AdvanceMilliseconds(500);
    EXPECT_EQ(listener.Hooks(), GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(Drops, MergeUnitHookTest,
                         ::testing::Values(HookCase{"ToAnEmptySlot", 6, {{"movedToNewPosition", 1}}},
                                           // the merged bottle is new: it is placed, then starts
                                           HookCase{"OnItsLevel", 1, {{"merged", 1}, {"spawned", 1}}},
                                           HookCase{"OnAnotherLevel", 3, {{"movedBack", 1}}}),
                         [](const ::testing::TestParamInfo<HookCase>& param) {
                             return std::string(param.param.name);
                         });

render::SpriteRenderer& FlashOf(MergeUnit& unit) {
    for (render::SpriteRenderer* sprite :
         unit.GameObject().GetComponentsInChildren<render::SpriteRenderer>(true)) {
        if (sprite->GameObject().Name() == "Flash") {
            return *sprite;
        }
    }
    throw std::logic_error("the bottle has no flash");
}

class MergeUnitEffectsTest : public Fixture {};

// A merge pops the new bottle in and flashes it; a bottle newly earned flashes too; the flash
// does not outlast its time, and the sound's listener beside it does not take its place.
TEST_F(MergeUnitEffectsTest, AMergePopsAndFlashesTheNewBottleAndANewBottleFlashes) {
    StartWith({{4, 0}, {4, 1}, {0, 8}});
    HookListener listener(*board);
    EXPECT_FALSE(FlashOf(*UnitAt(8)).GameObject().ActiveSelf());
    Drag(0, 1);
    world->AdvanceMilliseconds(300);  // the glide onto the partner
    world->RunFrame();
    MergeUnit* merged = UnitAt(1);
    ASSERT_NE(merged, nullptr);
    ASSERT_EQ(merged->SaveData().level, 5);
    EXPECT_LT(merged->Transform().LocalScale().x, 0.5f) << "it pops in from nothing";
    EXPECT_TRUE(FlashOf(*merged).GameObject().ActiveSelf());
    world->AdvanceMilliseconds(300);
    EXPECT_NEAR(merged->Transform().LocalScale().x, 1, 1e-4);
    world->AdvanceMilliseconds(200);
    EXPECT_FALSE(FlashOf(*merged).GameObject().ActiveSelf()) << "the flash lasts 0.4 s";

    MergeUnit::Fire(UnitAt(8)->onNewAdded);
    world->RunFrame();
    EXPECT_TRUE(FlashOf(*UnitAt(8)).GameObject().ActiveSelf());
    EXPECT_LT(FlashOf(*UnitAt(8)).Color().a, 0.95f) << "and fades";
    EXPECT_EQ(listener.Hooks().at("newAdded"), 1);
    world->AdvanceMilliseconds(400);
    EXPECT_FALSE(FlashOf(*UnitAt(8)).GameObject().ActiveSelf());
}

}  // namespace
}  // namespace brindlemoor::merge
