/*
 * Checks the tutorial's pointer: on which boards it appears, how it animates, and which bottle it
 * stands above as the player taps, pours, undoes, rewinds or resumes. The tutorial sits on the
 * level manager's object and follows the manager's stored solution step by step, first pointing at
 * a step's source and then at its target. The tests compare the pointer's place with the bottle's
 * through PointsAt. The step shown depends on the number of pours on the board, not on whether
 * they were the suggested ones.
 */
#include "screens/GameTutorial.h"

#include "level/fixture/LevelPlayFixture.h"
#include "platform/core/LogicalScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/render/CameraView.h"
#include "puzzle/GlassDataUnit.h"
#include "puzzle/LevelSeed.h"
#include "puzzle/PourRules.h"

namespace brindlemoor::screens {
namespace {

using Data = puzzle::History::Data;

class GameTutorialTest : public level::testing::LevelPlayFixture {
protected:
    void AddToScene(engine::Scene&) override { tutorial = &GameTutorial::AddTo(manager->GameObject()); }

    // The pointer is looked up after the base set-up, when the scene and the tutorial exist. If it
    // is missing, the fatal assertion keeps the test body from running with a null pointer.
    void SetUp() override {
        LevelPlayFixture::SetUp();
        engine::Transform* pointerPlace = tutorial->Transform().FindChild("Tutorial Pointer");
        ASSERT_NE(pointerPlace, nullptr);
        pointer = pointerPlace->GameObject().GetComponent<render::SpriteRenderer>();
        subscriptions.push_back(
            manager->OnStepCompleted().Subscribe([this](const Data&) { ++poursCompleted; }));
    }

    // Asks the manager on each call, so the steps are those of the level started last.
    const std::vector<Data>& Steps() const { return manager->AutocompleteSteps(); }
    // True when the pointer stands above bottle `index`, as ShowTutorial places it.
    bool PointsAt(int index) const {
        const core::Vec3 at = pointer->Transform().Position();
        const core::Vec3 glass = Glass(index).Transform().Position();
        // The active flag is part of the answer because a hidden pointer may still stand at its
        // old place. Only x and y are compared; the depth is left open.
        return pointer->GameObject().ActiveSelf() && std::abs(at.x - glass.x) < 1e-4 &&
               std::abs(at.y - (glass.y + GameTutorial::PointerHeight)) < 1e-4;
    }
    // Waits for the manager's step-completed event, by which the tutorial's next step can be
    // checked at once.
    void Pour(int from, int to) {
        const int before = poursCompleted;
        Tap(from);
        Tap(to);
        ASSERT_TRUE(RunUntil([&] { return poursCompleted > before; }));
    }
    // A legal pour on the board as it stands that is not `avoid`.
    std::pair<int, int> OtherLegalPour(const Data& avoid) const {
        // Tries the pairs in order of source and then target, and returns the first that the pour
        // rules allow. Gives {-1, -1} when there is none, so the caller has to check before
        // tapping.
        const auto board = manager->InstancesToData();
        for (int from = 0; from < static_cast<int>(board.size()); ++from) {
            for (int to = 0; to < static_cast<int>(board.size()); ++to) {
                if (from != to && !(from == avoid.fromBottleIndex && to == avoid.toBottleIndex) &&
                    puzzle::BotCanDropWater(puzzle::ToModelBottle(board[static_cast<size_t>(from)]),
                                            puzzle::ToModelBottle(board[static_cast<size_t>(to)])) > 0) {
                    return {from, to};
                }
            }
        }
        return {-1, -1};
    }

    GameTutorial* tutorial = nullptr;
    render::SpriteRenderer* pointer = nullptr;
    int poursCompleted = 0;
};

TEST_F(GameTutorialTest, TheFirstThreeLevelsHaveTheTutorialAndTheFourthNone) {
    struct Case {
        int levelNumber;
        bool active;
    };
    // The order is deliberate: level 4 after level 3 shows that a visible pointer is taken away,
    // and level 1 after it that the tutorial comes back.
    for (const Case test : {Case{3, true}, Case{4, false}, Case{1, true}}) {
        SCOPED_TRACE(test.levelNumber);
        StartLevel(test.levelNumber);
        EXPECT_EQ(tutorial->TutorialActive(), test.active);
        EXPECT_EQ(PointsAt(Steps().at(0).fromBottleIndex), test.active);
        EXPECT_EQ(pointer->GameObject().ActiveSelf(), test.active)
            << "no pointer is left from the level before";
    }
}

// The daily puzzle and a shared board are no level of the list: they have no tutorial, whatever
// their seed.
TEST_F(GameTutorialTest, ABoardThatIsNoLevelHasNone) {
    StartLevel(1);
    // The tutorial has to be running first, so that the checks below see it end and not merely
    // never begin.
    ASSERT_TRUE(tutorial->TutorialActive());
    auto start = manager->StartBoard(puzzle::LevelSeed(1, {}), level::LevelManager::NotALevel);
    ASSERT_TRUE(RunUntil([&] { return start.IsDone(); }));
    ASSERT_TRUE(start.Result());
    EXPECT_FALSE(tutorial->TutorialActive());
    EXPECT_FALSE(pointer->GameObject().ActiveSelf());
}

TEST_F(GameTutorialTest, ThePointerLoopsFromLargeAndClearToItsSizeAndOnlyTheSuggestedBottleMovesIt) {
    StartLevel(1);
    const Data first = Steps().at(0);
    EXPECT_NEAR(pointer->Transform().LocalScale().x, 2, 1e-4);
    EXPECT_NEAR(pointer->Color().a, 0, 1e-4);
    // One lap lies between the two checks: at 690 ms the size has come down from 2 to nearly 1,
    // and 30 ms later, at 720 ms, it is above 1.5 again.
    world->AdvanceMilliseconds(690);
    EXPECT_NEAR(pointer->Transform().LocalScale().x, 1, 0.05);
    EXPECT_NEAR(pointer->Color().a, 1, 1e-4);
    world->AdvanceMilliseconds(30);
    EXPECT_GT(pointer->Transform().LocalScale().x, 1.5f) << "the next lap starts large again";

    // Finds the lowest index that is neither end of the suggested pour. With a pour from 0 to 1 it
    // stops at 2.
    int other = 0;
    while (other == first.fromBottleIndex || other == first.toBottleIndex) {
        ++other;
    }
    Tap(other);
    EXPECT_TRUE(PointsAt(first.fromBottleIndex)) << "another bottle changes nothing";
    // The second tap puts the other bottle down. Without it the next tap would try to pour from
    // that bottle instead of picking up the suggested one.
    Tap(other);
    Tap(first.fromBottleIndex);
    EXPECT_TRUE(PointsAt(first.toBottleIndex));
    Tap(first.fromBottleIndex);  // the suggested bottle put down again
    EXPECT_TRUE(PointsAt(first.toBottleIndex));
}

TEST_F(GameTutorialTest, APourHidesThePointerAndAnyPourAdvancesToTheNextStep) {
    StartLevel(1);
    // A legal pour other than the suggested one, to show that the tutorial counts pours and
    // doesn't check them.
    const auto [from, to] = OtherLegalPour(Steps().at(0));
    ASSERT_GE(from, 0);
    Tap(from);
    Tap(to);
    // Looks at the pointer in the middle of the pour, before the step-completed event moves it on.
    world->AdvanceMilliseconds(300);
    EXPECT_LT(pointer->Transform().LocalScale().x, 0.5f) << "shrinking while the pour runs";
    ASSERT_TRUE(RunUntil([&] { return poursCompleted == 1; }));
    EXPECT_TRUE(PointsAt(Steps().at(1).fromBottleIndex));
}

TEST_F(GameTutorialTest, AnUndoAfterThreePoursPointsAtTheSourceOfTheThirdStep) {
    StartLevel(1);
    for (int i = 0; i < 3; ++i) {
        Pour(Steps().at(static_cast<size_t>(i)).fromBottleIndex,
             Steps().at(static_cast<size_t>(i)).toBottleIndex);
    }
    auto undo = manager->StepBack();
    // Three pours less one leaves two, so the third step, index 2, is next. This is checked right
    // after the call, before the undo has finished: the pointer doesn't wait for it.
    EXPECT_TRUE(PointsAt(Steps().at(2).fromBottleIndex));
    ASSERT_TRUE(RunUntil([&] { return undo.IsDone(); }));
}

TEST_F(GameTutorialTest, ARewindPointsAtTheSourceOfTheStepAfterThePoursItKept) {
    StartLevel(2);
    // The third pour loses level 2; the fourth is one more on the lost board.
    for (const auto& [from, to] : {std::pair{2, 6}, std::pair{2, 8}, std::pair{0, 3}, std::pair{6, 2}}) {
        Pour(from, to);
    }
    auto rewind = manager->Rewind();
    ASSERT_TRUE(RunUntil([&] { return rewind.IsDone(); }));
    // The result is the number of pours kept. The rewind drops the third and fourth, so 2 remain
    // and index 2 is the next step.
    ASSERT_EQ(rewind.Result(), 2);
    EXPECT_TRUE(PointsAt(Steps().at(2).fromBottleIndex));
}

TEST_F(GameTutorialTest, ABoardBroughtBackWithTwoPoursPointsAtTheSourceOfTheThirdStep) {
    StartLevel(1);
    // Taken while the level is still loaded, as the saved play below needs it to name the board
    // its pours belong to.
    const std::string start = manager->StartFingerprint();
    std::vector<puzzle::ReplayPour> pours;
    for (size_t i = 0; i < 2; ++i) {
        pours.push_back(
            {Steps().at(i).fromBottleIndex, Steps().at(i).toBottleIndex, Steps().at(i).colorLayers});
    }
    manager->CleanLevel(false);
    // Must come between the clean-up and the next start: the saved pours are applied by the start
    // that follows.
    manager->ResumeOnNextStart({1, start, 0, pours});
    StartLevel(1);
    ASSERT_EQ(manager->History().queue.size(), 2u);
    EXPECT_TRUE(PointsAt(Steps().at(2).fromBottleIndex));
}

// A skip completes the level while the pointer shows.
TEST_F(GameTutorialTest, OnCompletionThePointerShrinksAndGoesAQuarterSecondLater) {
    StartLevel(1);
    world->AdvanceMilliseconds(500);
    ASSERT_TRUE(pointer->GameObject().ActiveSelf());
    auto completion = manager->LevelCompleted(0);
    ASSERT_TRUE(completion.IsDone());
    EXPECT_FALSE(tutorial->TutorialActive());
    const float shown = pointer->Transform().LocalScale().x;
    // 230 ms after completion the pointer is still there but smaller, and at 270 ms it is gone,
    // which places the end at about 250 ms.
    world->AdvanceMilliseconds(230);
    EXPECT_TRUE(pointer->GameObject().ActiveSelf());
    EXPECT_LT(pointer->Transform().LocalScale().x, shown);
    EXPECT_GT(pointer->Transform().LocalScale().x, 0);
    world->AdvanceMilliseconds(40);
    EXPECT_FALSE(pointer->GameObject().ActiveSelf());
}

TEST_F(GameTutorialTest, ThePointerHidesWithTheBoardAndTapsGoThroughItToTheBottle) {
    StartLevel(1);
    world->AdvanceMilliseconds(800);  // the camera has framed the board, the pointer its size
    const int source = Steps().at(0).fromBottleIndex;
    ASSERT_TRUE(PointsAt(source));
    // The lowest part of the hand, over the bottle's neck.
    const core::Vec3 tip =
        pointer->Transform().Position() - core::Vec3{0, pointer->Size().value().y / 2 - 0.2f, 0};
    const core::Vec2 at =
        render::CameraView::Of(*world->Engine().MainCamera(), core::LogicalScreenSize).WorldToScreen(tip);
    // Sends a real touch through the input queue, press and release in a frame each, instead of
    // using Tap. Only this way would a pointer that catches touches be noticed.
    for (const input::InputEventKind kind :
         {input::InputEventKind::PointerDown, input::InputEventKind::PointerUp}) {
        input::InputEvent event;
        event.kind = kind;
        event.device = input::PointerDevice::Touch;
        event.pointerId = 1;
        event.position = at;
        input.Push(event);
        input.BeginFrame();
        world->RunFrame();
    }
    EXPECT_EQ(manager->SelectedGlassIndex(), source);

    manager->Hide();
    world->AdvanceMilliseconds(300);
    // The lossy scale includes the parents' scales, so it falls to 0 when the board above the
    // pointer shrinks, whatever the pointer's own scale is.
    EXPECT_NEAR(pointer->Transform().LossyScale().x, 0, 1e-4);
}

}  // namespace
}  // namespace brindlemoor::screens
