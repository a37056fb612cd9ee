/*
 * Follows single pours from the tap to the moment both bottles are free again, and checks the
 * refusals and the interruptions. A pour has two halves with separate ends: the target is full
 * when the flow ends, while the source loses its layers only once it is back at its place. Most
 * tests use the first step of level 1's stored solution; the refusal tests lay out two bottles
 * themselves with Setup. The completed-step stream is the evidence that a pour counted, so an
 * interrupted or refused one must leave the counter at 0.
 */
#include "level/GlassUnit.h"

#include "level/GlassClips.h"
#include "level/fixture/LevelPlayFixture.h"
#include "platform/engine/GameObject.h"

namespace brindlemoor::level::testing {
namespace {

using Data = puzzle::History::Data;

class GlassUnitTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        StartLevel(1);
        // A step of the level's own solution is a legal pour on the freshly built board, so no
        // bottle index has to be written into the tests.
        first = manager->AutocompleteSteps().at(0);
        subscriptions.push_back(manager->OnStepCompleted().Subscribe([this](const Data&) { ++completed; }));
    }

    Data first;
    int completed = 0;
};

TEST_F(GlassUnitTest, APourFillsTheTargetAfterItsFlowTimeAndTheBottlesReturn) {
    GlassUnit& from = Glass(first.fromBottleIndex);
    GlassUnit& to = Glass(first.toBottleIndex);
    const int fromFull = from.CountOfFullLayers();
    const int toFull = to.CountOfFullLayers();
    const core::Vec3 rest = from.OriginalPosition();
    Tap(first.fromBottleIndex);
    Tap(first.toBottleIndex);
    const double start = Now();
    EXPECT_FALSE(from.Interactable());
    EXPECT_FALSE(to.Interactable());
    EXPECT_FALSE(ButtonsInteractable());

    const double flow = FlowMilliseconds(first.colorLayers);
    // Stopping 20 ms short and then advancing those 20 ms pins the fill to the end of the flow.
    // For a run of two layers the flow is 2832 ms, so the checks fall at 2812 and 2832 ms after
    // the taps.
    world->AdvanceMilliseconds(flow - 20);
    EXPECT_EQ(to.CountOfFullLayers(), toFull) << "the target is not full before the flow ends";
    EXPECT_TRUE(from.IsStreaming());
    world->AdvanceMilliseconds(20);
    EXPECT_NEAR(Now() - start, flow / 1000, 1e-6);
    EXPECT_EQ(to.CountOfFullLayers(), toFull + first.colorLayers);
    EXPECT_EQ(from.CountOfFullLayers(), fromFull) << "the source empties when it is back";
    EXPECT_FALSE(from.IsStreaming());

    ASSERT_TRUE(RunUntil([&] { return completed == 1; }));
    EXPECT_NEAR(Now() - start, flow / 1000 + 0.5, 0.021) << "the return takes half a second";
    EXPECT_EQ(from.CountOfFullLayers(), fromFull - first.colorLayers);
    EXPECT_NEAR(from.Transform().Position().x, rest.x, 1e-4);
    EXPECT_NEAR(from.Transform().Position().y, rest.y, 1e-4);
    EXPECT_TRUE(from.Interactable());
    EXPECT_TRUE(to.Interactable());
    EXPECT_TRUE(ButtonsInteractable());
    EXPECT_EQ(manager->History().queue.size(), 1u);
    EXPECT_EQ(manager->History().queue.back().fromBottleIndex, first.fromBottleIndex);
    EXPECT_EQ(manager->History().queue.back().toBottleIndex, first.toBottleIndex);
    world->AdvanceMilliseconds(600);
    EXPECT_EQ(from.ParticleKiller()->Transform().Parent(), &from.Transform()) << "the killer comes back";
}

TEST_F(GlassUnitTest, ARefusedTapPourChangesNothing) {
    const puzzle::ColorUnit a = palette[0], b = palette[1], c = palette[2];
    // The last unit in the list is the top layer. The source offers a run of two b layers and the
    // target, three of its four layers taken, has room for one. The colour on top differs as well,
    // yet the log names the missing room, so the room reason must be reported even when both
    // apply.
    Glass(0).Setup(Glass(0).OriginalPosition(), std::vector{a, b, b});
    Glass(1).Setup(Glass(1).OriginalPosition(), std::vector{a, a, c});
    const auto before = Layout();
    Tap(0);
    Tap(1);
    world->AdvanceMilliseconds(3000);
    EXPECT_TRUE(world->Log().Contains("Not enough empty layers for droping"))
        << "a run of 2 into 1 empty layer";
    EXPECT_EQ(Layout(), before);
    EXPECT_TRUE(manager->History().queue.empty());
    EXPECT_EQ(manager->SelectedGlassIndex(), -1);
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(Glass(0).Transform().Position().y, Glass(0).OriginalPosition().y, 1e-4) << "lowered again";
    EXPECT_EQ(manager->ActiveAnimationsCount().Value(), 0);
    EXPECT_TRUE(Glass(0).Interactable());
}

TEST_F(GlassUnitTest, EachRefusalNamesItsReason) {
    const puzzle::ColorUnit a = palette[0], b = palette[1];
    const puzzle::ColorUnit otherGlow{b.color, {0.9f, 0.1f, 0.3f, 1}};
    struct Case {
        std::vector<puzzle::ColorUnit> source;
        std::vector<puzzle::ColorUnit> target;
        const char* line;
    };
    // Row by row: an empty source; a full bottle of one colour, which counts as finished and gives
    // nothing even to an empty target; a run of three for two free layers; a different colour on
    // top; and the same colour with another emission. The last row shows that a liquid is matched
    // by colour and emission together.
    const std::vector<Case> cases{
        {{}, {a}, "Nothing to drop"},
        {{b, b, b, b}, {}, "Nothing to drop"},
        {{a, b, b, b}, {a, a}, "Not enough empty layers for droping"},
        {{a, b}, {a}, "Can't drop color on top of other color"},
        {{a, b}, {otherGlow}, "Can't drop color on top of other color"},
    };
    for (const Case& c : cases) {
        Glass(0).Setup(Glass(0).OriginalPosition(), c.source);
        Glass(1).Setup(Glass(1).OriginalPosition(), c.target);
        const auto before = Layout();
        // The same text belongs to more than one row, so the check compares the count before and
        // after instead of asking whether the line is present.
        const int lines = world->Log().Count(c.line);
        auto pour = Glass(0).DropColorTo(Glass(1));
        // A refusal must finish within the call itself. No time is advanced here, so a pour that
        // had started would still be running.
        ASSERT_TRUE(pour.IsDone()) << c.line;
        EXPECT_FALSE(pour.Result().has_value()) << c.line;
        EXPECT_EQ(world->Log().Count(c.line), lines + 1) << c.line;
        EXPECT_EQ(Layout(), before) << c.line;
        EXPECT_TRUE(Glass(0).Interactable() && Glass(1).Interactable()) << c.line;
    }
    Glass(0).Setup(Glass(0).OriginalPosition(), std::vector{a, b});
    Glass(1).Setup(Glass(1).OriginalPosition(), {});
    auto accepted = Glass(0).DropColorTo(Glass(1));
    ASSERT_TRUE(RunUntil([&] { return accepted.IsDone(); }));
    EXPECT_TRUE(accepted.Result().has_value()) << "an empty target takes any run";
}

TEST_F(GlassUnitTest, DestroyingTheSourceMidPourEndsItWithNoResultWhileTheTargetFills) {
    GlassUnit& to = Glass(first.toBottleIndex);
    const int toFull = to.CountOfFullLayers();
    auto pour = Glass(first.fromBottleIndex).DropColorTo(to);
    world->AdvanceMilliseconds(700);
    Glass(first.fromBottleIndex).GameObject().Destroy();
    // The wait covers the whole flow and the return from this point on, so nothing of the pour can
    // still be pending when the results are checked.
    world->AdvanceMilliseconds(FlowMilliseconds(first.colorLayers) + 1500);
    ASSERT_TRUE(pour.IsDone());
    EXPECT_FALSE(pour.Result().has_value());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(to.CountOfFullLayers(), toFull + first.colorLayers) << "the target completes its own fill";
}

TEST_F(GlassUnitTest, RebuildingTheLevelMidPourEndsThePourAndKeepsTheCounterTrue) {
    Tap(first.fromBottleIndex);
    Tap(first.toBottleIndex);
    world->AdvanceMilliseconds(900);
    EXPECT_EQ(manager->ActiveAnimationsCount().Value(), 1);
    auto restart = manager->Restart();
    ASSERT_TRUE(RunUntil([&] { return restart.IsDone(); }));
    EXPECT_EQ(manager->ActiveAnimationsCount().Value(), 0);
    world->AdvanceMilliseconds(FlowMilliseconds(first.colorLayers) + 1500);
    // A late end of the old pour would lower the counter a second time, to -1, and leave the
    // buttons tied to a wrong count.
    EXPECT_EQ(manager->ActiveAnimationsCount().Value(), 0) << "the old pour's end counts for nothing";
    EXPECT_TRUE(manager->History().queue.empty());
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(ButtonsInteractable());
}

TEST(GlassClips, EveryTriggerABottleSetsHasAClipThatEndsWithTheFlow) {
    EXPECT_EQ(FlowMilliseconds(2), 2832);
    // Runs stop at three because a bottle with four equal layers refuses to pour. The source's
    // clip lasts 0.5 s longer than the other two since it includes the way back. For a run of two
    // the mirrored name is "Drop-4-2-R".
    for (int run = 1; run <= 3; ++run) {
        const float flow = static_cast<float>(FlowMilliseconds(run)) / 1000;
        EXPECT_FLOAT_EQ(ReceiveClip(1, run).Duration(), flow);
        EXPECT_FLOAT_EQ(RemoveClip(4, run).Duration(), flow);
        EXPECT_FLOAT_EQ(DropClip(SkinAt(0), 4, run, false).Duration(), flow + 0.5f) << "with the return";
        EXPECT_EQ(DropClip(SkinAt(0), 4, run, true).name, "Drop-4-" + std::to_string(run) + "-R");
    }
}

}  // namespace
}  // namespace brindlemoor::level::testing
