/*
 * Tests the chip that offers to take back a skip for three seconds after the automatic play
 * starts. The fixture adds the game screen, its views and the chip to the level scene, then makes
 * one pour by taps and keeps the resulting layout. The tests spend a skip through a button signal,
 * move time on and check the chip, the number of skips, the board and the history. The first also
 * checks that undo still works after the skip has been taken back.
 */
#include "screens/UndoSkipChip.h"

#include <string>
#include <vector>

#include "data/UserData.h"
#include "level/fixture/LevelPlayFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/Locales.h"
#include "platform/localization/Localization.h"
#include "platform/services/Assets.h"
#include "platform/views/View.h"
#include "screens/ScreenGame.h"

namespace brindlemoor::screens {
namespace {

using level::testing::LevelPlayFixture;
using Data = puzzle::History::Data;

// The game screen with the chip on the level scene; a level with one pour made by taps.
class UndoSkipChipTest : public LevelPlayFixture {
protected:
    void AddToScene(engine::Scene& scene) override {
        // The texts are bound before the screen and the chip are created, so they can be found
        // during their set-up.
        world->Project().BindInstance(texts);
        game = &scene.CreateObject("Canvas").AddComponent<views::View>(*signals, "Screen", "Game");
        // One name serves for both the object and the view, so a signal for the pop-up of that
        // name reaches the view made here.
        const auto view = [&](const std::string& name) -> views::View& {
            return scene.CreateObject(name).AddComponent<views::View>(*signals, "Popup", name);
        };
        auto& screen = scene.CreateObject("Screen Game").AddComponent<ScreenGame>();
        screen.SetViews(
            {view("GameUndos"), view("GameHints"), view("GameSkips"), view("NoPossibleSolution")});
        chip = &BuildUndoSkipChip(scene, *signals);
        screen.SetUndoSkipChip(*chip);
    }

    // Ends with 2 skips, 3 undos, one pour in the history and buttons that can be pressed. The
    // pour is the first step of the level's own solution, so it is a legal move whatever the level
    // holds.
    void SetUp() override {
        LevelPlayFixture::SetUp();
        game->Show();
        // Tapping needs glasses to exist, so loading has to be over and the list filled before the
        // first step is used.
        ASSERT_TRUE(RunUntil([&] { return !manager->IsLoading() && !manager->GlassInstaces().empty(); }));
        userData->Skips().SetValue(2);
        userData->Undos().SetValue(3);
        const Data first = manager->AutocompleteSteps().at(0);
        Tap(first.fromBottleIndex);
        Tap(first.toBottleIndex);
        ASSERT_TRUE(RunUntil([&] { return manager->History().queue.size() == 1 && ButtonsInteractable(); }));
        world->AdvanceMilliseconds(300);  // past the screen's window for repeated taps
        before = Layout();
    }

    // Publishes the signal a button would send, so the scene needs no button objects for the game
    // screen. TapChip, in contrast, presses the chip's real button.
    void Press(const std::string& category, const std::string& name) {
        signals->PublishButton({category, name, {}});
    }
    void TapChip() { chip->GameObject().GetComponent<ui::Button>()->Press(); }
    bool ChipShows() const { return chip->GameObject().ActiveInHierarchy(); }

    std::shared_ptr<localization::Localization> texts = std::make_shared<localization::Localization>(
        std::make_shared<services::FileAssets>(BRINDLEMOOR_ASSETS_DIR), localization::FixedLocales({"en"}));
    views::View* game = nullptr;
    UndoSkipChip* chip = nullptr;
    // The layout after the pour of SetUp. A skip that is taken back must return to this, not to
    // the level's start.
    std::vector<std::vector<puzzle::ColorUnit>> before;
};

TEST_F(UndoSkipChipTest, WithinThreeSecondsTheChipPutsTheBoardAndTheSkipBack) {
    struct Case {
        double after;  // milliseconds after the skip
        int taps;
    };
    // 100 and 2900 ms lie near both ends of the three seconds. The two taps at 1000 ms show that a
    // second tap gives no second skip back. All rounds share one level, so each has to leave the
    // board and the skips as it found them.
    for (const Case c : {Case{100, 1}, Case{2900, 1}, Case{1000, 2}}) {
        SCOPED_TRACE(std::to_string(c.after) + " ms, taps " + std::to_string(c.taps));
        const int skips = userData->Skips().Value();
        Press("Game", "AutoComplete");
        EXPECT_EQ(userData->Skips().Value(), skips - 1) << "the skip is spent";
        EXPECT_TRUE(ChipShows());
        world->AdvanceMilliseconds(c.after);
        ASSERT_TRUE(manager->AutoPlaying().Value());
        EXPECT_NE(Layout(), before) << "the automatic play began from the level's start";
        for (int tap = 0; tap < c.taps; ++tap) {
            TapChip();
            world->RunFrame();
        }
        EXPECT_FALSE(manager->AutoPlaying().Value()) << "the automatic play stops";
        EXPECT_FALSE(ChipShows());
        EXPECT_EQ(userData->Skips().Value(), skips) << "the skip is back, once";
        EXPECT_EQ(userData->Data()->gameplay->skipsCount, skips);
        EXPECT_EQ(Layout(), before);
        ASSERT_EQ(manager->History().queue.size(), 1u) << "the history is back";
        world->AdvanceMilliseconds(5000);
        EXPECT_EQ(Layout(), before) << "nothing plays on";
        EXPECT_TRUE(ButtonsInteractable());
        EXPECT_TRUE(Glass(0).Interactable());
        // The same gap as in SetUp, so the next round's press is not dropped as a repeated tap.
        world->AdvanceMilliseconds(300);
    }
    // Undo goes on where it stood: the pour made before the skip is taken back.
    const Data first = manager->AutocompleteSteps().at(0);
    // Counted before the undo: the glass that received the pour must lose exactly the layers that
    // step moved.
    const int layers = Glass(first.toBottleIndex).CountOfFullLayers();
    Press("Game", "StepBack");
    ASSERT_TRUE(RunUntil([&] { return manager->History().queue.empty() && ButtonsInteractable(); }));
    EXPECT_EQ(Glass(first.toBottleIndex).CountOfFullLayers(), layers - first.colorLayers);
}

TEST_F(UndoSkipChipTest, AfterThreeSecondsTheChipIsGoneAndTheSkipStaysSpent) {
    const int skips = userData->Skips().Value();
    Press("Game", "AutoComplete");
    // One moment past the end of the offer; the automatic play must go on, as only the offer has
    // run out.
    world->AdvanceMilliseconds(UndoSkipChip::OfferMilliseconds + 40);
    EXPECT_FALSE(ChipShows());
    // Called directly, because the hidden chip offers no button to tap; false means that nothing
    // was taken back.
    EXPECT_FALSE(chip->UndoSkip()) << "a late tap does nothing";
    EXPECT_TRUE(manager->AutoPlaying().Value());
    EXPECT_EQ(userData->Skips().Value(), skips - 1);
}

TEST_F(UndoSkipChipTest, TheChipGoesWithTheAutomaticPlay) {
    Press("Game", "AutoComplete");
    // The skip is 500 ms old when the level is completed, so the offer has not yet run out by
    // itself.
    world->AdvanceMilliseconds(500);
    manager->SetAutoPlaySkip(true);
    auto completion = manager->LevelCompleted(0);
    ASSERT_TRUE(RunUntil([&] { return !manager->AutoPlaying().Value(); }));
    EXPECT_FALSE(ChipShows());
    EXPECT_FALSE(chip->UndoSkip()) << "the level is won: nothing to take back";
}

}  // namespace
}  // namespace brindlemoor::screens
