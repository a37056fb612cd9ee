/*
 * Measures how long pours, undos and automatic play take under each PourTiming, and checks that
 * pace alters only the motion. Pour sets up two bottles, taps them and samples the board after
 * each frame until the completed counter moves. Times are therefore seen on frame boundaries,
 * which is why the comparisons allow a frame or two. The later tests play steps of the level's own
 * solution instead of a made-up board.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "level/GlassUnit.h"
#include "level/PourTiming.h"
#include "level/fixture/LevelPlayFixture.h"
#include "platform/engine/GameObject.h"

namespace brindlemoor::level::testing {
namespace {

using Data = puzzle::History::Data;

// One frame of the test world.
constexpr double Frame = 0.021;

// Starts level 1 and counts completed steps, so a test can tell that its own pour has ended by
// comparing the counter before and after.
class PourPaceTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        StartLevel(1);
        // Kept in the fixture's list, which TearDown clears before the world goes.
        subscriptions.push_back(manager->OnStepCompleted().Subscribe([this](const Data&) { ++completed; }));
    }

    // What a pour looked like frame by frame.
    struct Watched {
        // Stays at -1 if the target never fills, which then fails the time check.
        double filledAt = -1;  // the target held the run
        double doneAt = -1;    // the pour ended
        float farthest = 0;    // from the source's resting place
        bool streamed = false;
    };

    // Pours a run of `layers` from bottle 0 into an empty bottle 1 by taps, watching it.
    Watched Pour(int layers) {
        // The base must differ from the run: only the top color pours, so exactly one layer stays
        // behind in the source.
        const puzzle::ColorUnit base = palette[0], run = palette[1];
        std::vector<puzzle::ColorUnit> source{base};
        source.insert(source.end(), static_cast<size_t>(layers), run);
        Glass(0).Setup(Glass(0).OriginalPosition(), source);
        Glass(1).Setup(Glass(1).OriginalPosition(), {});
        const core::Vec3 rest = Glass(0).OriginalPosition();
        const int before = completed;
        Tap(0);
        Tap(1);
        // The taps run no frame, so this is still the moment of the second tap.
        const double start = Now();
        Watched watched;
        // Gives up after 1000 frames, about 21 s; doneAt then lies far beyond any expected time
        // and the test fails.
        for (int frame = 0; frame < 1000 && completed == before; ++frame) {
            world->RunFrame();
            const core::Vec3 at = Glass(0).Transform().Position();
            watched.farthest = std::max(watched.farthest, std::hypot(at.x - rest.x, at.y - rest.y));
            watched.streamed = watched.streamed || Glass(0).IsStreaming();
            // Records just the first frame on which the whole run has arrived.
            if (watched.filledAt < 0 && Glass(1).CountOfFullLayers() == layers) {
                watched.filledAt = Now() - start;
            }
        }
        watched.doneAt = Now() - start;
        return watched;
    }

    // Grows over the whole test and is never reset, so compare it with an earlier value, not with
    // a fixed number.
    int completed = 0;
};

TEST_F(PourPaceTest, EachPaceEndsAPourInItsTime) {
    struct Case {
        const char* name;
        PourTiming timing;
        int layers;
        double filledSeconds;  // the target holds the run
        double doneSeconds;    // the source is back and the pour ends
        bool travels;
    };
    // The designed times come from 500 ms to get there, 1166 ms for each layer and 500 ms to
    // return: three layers fill at 500 + 3498 = 3998 ms and end at 4498 ms. At the brisk pace more
    // layers fill later, but the pour still ends at 1 s. Reduced motion takes 150 ms whatever the
    // run.
    const std::vector<Case> cases = {
        {"designed, 1 layer", PourTiming::Designed(), 1, 1.666, 2.166, true},
        {"designed, 3 layers", PourTiming::Designed(), 3, 3.998, 4.498, true},
        {"brisk, 1 layer", PourTiming::Brisk(), 1, 0.769, 1.0, true},
        {"brisk, 3 layers", PourTiming::Brisk(), 3, 0.889, 1.0, true},
        {"reduced motion, 1 layer", PourTiming::Reduced(), 1, 0.15, 0.15, false},
        {"reduced motion, 3 layers", PourTiming::Reduced(), 3, 0.15, 0.15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->SetPourTiming(c.timing);
        const Watched pour = Pour(c.layers);
        EXPECT_NEAR(pour.filledAt, c.filledSeconds, Frame);
        EXPECT_NEAR(pour.doneAt, c.doneSeconds, Frame);
        EXPECT_EQ(Glass(0).CountOfFullLayers(), 1) << "the run left the source";
        EXPECT_EQ(Glass(1).CountOfFullLayers(), c.layers);
        if (c.travels) {
            EXPECT_GT(pour.farthest, 3.0f) << "the bottle glides to the target";
            EXPECT_TRUE(pour.streamed);
        } else {
            EXPECT_LT(pour.farthest, 0.3f) << "nothing travels";
            EXPECT_FALSE(pour.streamed) << "no stream of particles";
        }
        world->AdvanceMilliseconds(700);  // the target settles back on the shelf
    }
}

TEST_F(PourPaceTest, AnUndoFollowsThePace) {
    struct Case {
        const char* name;
        PourTiming timing;
        double seconds;
    };
    // The designed undo of two layers takes 2 x 1166 + 500 = 2832 ms, which is 500 ms less than
    // the pour it reverses.
    for (const Case& c :
         {Case{"designed", PourTiming::Designed(), 2.832}, Case{"brisk", PourTiming::Brisk(), 0.875},
          Case{"reduced motion", PourTiming::Reduced(), 0.15}}) {
        SCOPED_TRACE(c.name);
        manager->SetPourTiming(c.timing);
        Pour(2);
        world->AdvanceMilliseconds(700);
        auto undo = manager->StepBack();
        const double start = Now();
        ASSERT_TRUE(RunUntil([&] { return undo.IsDone(); }));
        EXPECT_NEAR(Now() - start, c.seconds, Frame);
        // The base and both poured layers are back in the source.
        EXPECT_EQ(Glass(0).CountOfFullLayers(), 3);
        EXPECT_EQ(Glass(1).CountOfFullLayers(), 0);
    }
}

TEST_F(PourPaceTest, ARefusedPourWigglesOnlyWithMotion) {
    for (const PourTiming timing : {PourTiming::Designed(), PourTiming::Reduced()}) {
        manager->SetPourTiming(timing);
        Glass(0).Setup(Glass(0).OriginalPosition(), std::vector{palette[0], palette[1]});
        // The target already holds four layers and shows a different color on top, so the pour
        // must be refused.
        Glass(1).Setup(Glass(1).OriginalPosition(),
                       std::vector{palette[0], palette[2], palette[2], palette[2]});
        Tap(0);
        Tap(1);
        world->RunFrame();
        EXPECT_EQ(Glass(0).IsShaking(), timing.Travels());
        // Lets the wiggle run out before the next pace is tried.
        world->AdvanceMilliseconds(600);
    }
}

// The same taps make the same board and the same history whatever the pace.
TEST_F(PourPaceTest, ThePaceChangesNeitherTheBoardNorTheHistory) {
    // Taken once from the fresh board, so all three plays tap the same bottles.
    const std::vector<Data> solution = manager->AutocompleteSteps();
    ASSERT_GE(solution.size(), 3u);
    auto play = [&](PourTiming timing) {
        manager->SetPourTiming(timing);
        auto restart = manager->Restart();
        EXPECT_TRUE(RunUntil([&] { return restart.IsDone(); }));
        for (size_t i = 0; i < 3; ++i) {
            const int before = completed;
            Tap(solution[i].fromBottleIndex);
            Tap(solution[i].toBottleIndex);
            // Waiting for the step alone is not enough: the next tap should also find no animation
            // running on the board.
            EXPECT_TRUE(RunUntil([&] { return completed == before + 1 && ButtonsInteractable(); }));
        }
        // The pair holds copies, so a later restart cannot change an earlier result.
        return std::pair{Layout(), manager->History().queue};
    };
    const auto designed = play(PourTiming::Designed());
    const auto reduced = play(PourTiming::Reduced());
    const auto brisk = play(PourTiming::Brisk());
    EXPECT_EQ(reduced.first, designed.first);
    EXPECT_EQ(reduced.second, designed.second);
    EXPECT_EQ(brisk.first, designed.first);
    EXPECT_EQ(brisk.second, designed.second);
    // The other histories equal this one, so each play ended with just its own three steps and
    // Restart began the queue afresh.
    EXPECT_EQ(designed.second.size(), 3u);
}

TEST_F(PourPaceTest, TheAutomaticPlayPoursFasterAtTwoAndFourTimes) {
    const Data first = manager->AutocompleteSteps().at(0);
    // Same sum as for a designed pour: one layer gives 2.166 s, so speed 4 should take about 0.54
    // s.
    const double designed = (first.colorLayers * 1166 + 500 + 500) / 1000.0;
    for (const int speed : {1, 2, 4}) {
        SCOPED_TRACE(speed);
        manager->SetAutoPlaySpeed(speed);
        std::optional<double> started;
        std::optional<double> ended;
        // value_or keeps the time of the first step when later steps of the run report too. Both
        // subscriptions are local because their callbacks write to variables of this round.
        rx::Subscription starts =
            manager->OnStepStarted().Subscribe([&](const Data&) { started = started.value_or(Now()); });
        rx::Subscription ends =
            manager->OnStepCompleted().Subscribe([&](const Data&) { ended = ended.value_or(Now()); });
        auto run = manager->PlayAutoCompletion();
        ASSERT_TRUE(RunUntil([&] { return ended.has_value(); }));
        EXPECT_NEAR(*ended - *started, designed / speed, 2 * Frame);  // two steps, each to its frame
        EXPECT_EQ(manager->GetPourTiming(), PourTiming::Designed()) << "the player's own pace is kept";
        // The first step has been timed; skipping brings the rest of the run to its end.
        manager->SetAutoPlaySkip(true);
        ASSERT_TRUE(RunUntil([&] { return run.IsDone(); }));
        EXPECT_EQ(Glass(0).GetPourTiming(), PourTiming::Designed()) << "after the run, the player's pace";
    }
}

}  // namespace
}  // namespace brindlemoor::level::testing
