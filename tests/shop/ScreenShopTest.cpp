/*
 * Plays the shop through its signals on the scene built by ShopFixture. StartWith sets the coins,
 * the unlocked skins and the choices; Press and PublishView then act as the player and the views
 * would. The tests read back the flip triggers sent to the cards, the marks, the answer text, the
 * live record and the saved one. Card names count from one while indexes count from zero, so
 * Skin-5 is index 4 throughout.
 */
#include "shop/ScreenShop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/render/AnimationPlayer.h"
#include "platform/ui/TabToggle.h"
#include "platform/ui/Text.h"
#include "platform/views/View.h"
#include "shop/ShopItem.h"
#include "shop/ShopScreen.h"

namespace brindlemoor::shop {
namespace {

using IndexList = data::UserData::SaveData::IndexList;

class ScreenShopTest : public testing::ShopFixture {
protected:
    // Looks through all triggers sent to the card so far, so it tells that a flip was asked for,
    // not that its animation has been played.
    bool Flipped(const std::string& card, const char* trigger) const {
        const std::vector<std::string>& sent = Triggers(card);
        return std::find(sent.begin(), sent.end(), trigger) != sent.end();
    }
    // An inactive answer reads as empty, so an answer that has faded out and one that was never
    // given look the same here.
    std::string AnswerText() {
        engine::GameObject& answer = Find("Answer");
        return answer.ActiveInHierarchy() ? answer.GetComponent<ui::Text>()->Value() : "";
    }
    bool TabOn(const std::string& name) { return Find(name).GetComponent<ui::TabToggle>()->IsOn(); }
};

TEST_F(ScreenShopTest, StartOpensTheUnlockedCardsAtOnceMarksTheChosenOnesAndShowsTheBackgroundsTab) {
    // No coins, skins 0 and 4 unlocked, skin 4 and background 2 chosen; hence the marks on Skin-5
    // and Background-3. Backgrounds need no unlocking, so their cards open without being listed.
    StartWith(0, {0, 4}, 4, 2);
    ShowShop();
    for (const char* card : {"Skin-1", "Skin-5", "Background-1", "Background-6"}) {
        SCOPED_TRACE(card);
        EXPECT_TRUE(Flipped(card, ShopItem::InstaFlipTrigger));
        EXPECT_FALSE(Flipped(card, ShopItem::FlipTrigger));
    }
    EXPECT_TRUE(Triggers("Skin-2").empty()) << "a locked card stays face down";
    EXPECT_TRUE(MarkShown("Skin-5"));
    EXPECT_TRUE(MarkShown("Background-3"));
    EXPECT_FALSE(MarkShown("Skin-1"));
    EXPECT_TRUE(world->Log().Contains("[ScreenShop] - ***: UnlockedSkins=2"));
    EXPECT_TRUE(TabOn("TabBackgrounds"));
    EXPECT_FALSE(Find("Skins").ActiveSelf());
    EXPECT_TRUE(FaceShown("Background-4")) << "the shown tab plays its turns";
}

TEST_F(ScreenShopTest, ShowingTheShopOpensEveryUnlockedCardAtOnceAndMarksTheChosen) {
    StartWith(0, {0});
    // Written straight into the record after the shop has started, so the shop can learn of it
    // only when it is shown again.
    Record().unlockedSkinIndexes->push_back(7);  // won on the merge board meanwhile
    Record().gameplay->currentSkinIndex = 7;
    for (const views::ViewCommand showing :
         {views::ViewCommand::Show, views::ViewCommand::InstantShow, views::ViewCommand::ReverseHide}) {
        SCOPED_TRACE(views::ToString(showing));
        signals->PublishView({"Screen", "Shop", showing});
        EXPECT_EQ(Triggers("Skin-8").back(), ShopItem::InstaFlipTrigger);
    }
    signals->PublishView({"Screen", "Shop", views::ViewCommand::Hide});
    // Skin-8 was locked at the start and so had no trigger yet. Three showings give one each, and
    // a fourth would mean that Hide refreshed too.
    EXPECT_EQ(std::count(Triggers("Skin-8").begin(), Triggers("Skin-8").end(), ShopItem::InstaFlipTrigger), 3)
        << "hiding refreshes nothing";
    // Gives the marks time to finish scaling before they are checked.
    world->AdvanceMilliseconds(300);
    EXPECT_TRUE(MarkShown("Skin-8"));
    EXPECT_FALSE(MarkShown("Skin-1")) << "the mark moved";
    EXPECT_FALSE(Find("Skin-1").Transform().FindChild("Selected")->GameObject().ActiveSelf())
        << "a mark scaled away goes inactive";
}

TEST_F(ScreenShopTest, BuyingDrawsALockedSkinForItsPriceFlipsItAndKeepsTheChoice) {
    StartWith(600, {0});
    std::vector<std::string> streamSignals;
    auto listening = signals->StreamSignals().Subscribe([&](const views::StreamSignal& signal) {
        streamSignals.push_back(signal.category + "/" + signal.name);
    });
    Press("Shop", "BuySkin");
    EXPECT_EQ(streamSignals, std::vector<std::string>{"ShopItem/Flip"}) << "the turn's sound is asked for";
    // 600 coins less the price of 500.
    EXPECT_EQ(userData->Coins().Value(), 100);
    const IndexList unlocked = *Record().unlockedSkinIndexes;
    ASSERT_EQ(unlocked.size(), 2U);
    // The new index is appended to the list, after the 0 that was there. Which card is drawn is
    // not fixed, so the test works out its name from this index.
    const int bought = unlocked[1];
    EXPECT_NE(bought, 0);
    const std::string card = "Skin-" + std::to_string(bought + 1);
    EXPECT_EQ(Triggers(card), std::vector<std::string>{ShopItem::FlipTrigger});
    EXPECT_EQ(userData->SkinIndex().Value(), 0) << "a bought skin is not chosen";
    // Read back from the save, to show that the purchase was stored and not just changed in
    // memory.
    const auto saved = Saved();
    EXPECT_EQ(saved->coins, 100);
    EXPECT_EQ(*saved->unlockedSkinIndexes, unlocked);
    EXPECT_EQ(saved->gameplay->currentSkinIndex, 0);
}

TEST_F(ScreenShopTest, TheCardTurnsOverOnItsVerticalAxisInFourTenths) {
    StartWith(600, {0});
    ShowShop();
    // The shop opens on the backgrounds, and a card in a hidden tab would not play its turn. The
    // frame after the switch lets the tab become active before the purchase.
    Find("TabSkins").GetComponent<ui::TabToggle>()->SetIsOn(true);
    world->RunFrame();
    Press("Shop", "BuySkin");
    const std::string card = "Skin-" + std::to_string(Record().unlockedSkinIndexes->back() + 1);
    const engine::Transform& back = *Find(card).Transform().FindChild("Back");
    const engine::Transform& face = *Find(card).Transform().FindChild("Face");
    // The back narrows during the first 200 ms and the face widens during the next 200. The checks
    // fall at 100 ms, halfway through the back, at 300 ms, halfway through the face, and at 420
    // ms, just past the end.
    world->AdvanceMilliseconds(100);
    EXPECT_GT(back.LocalScale().x, 0.3f);
    EXPECT_LT(back.LocalScale().x, 0.7f) << "the back narrows";
    EXPECT_EQ(back.LocalScale().y, 1) << "about the vertical axis only";
    EXPECT_EQ(face.LocalScale().x, 0);
    world->AdvanceMilliseconds(200);
    EXPECT_EQ(back.LocalScale().x, 0);
    EXPECT_GT(face.LocalScale().x, 0.3f);
    EXPECT_LT(face.LocalScale().x, 0.7f) << "the face widens";
    world->AdvanceMilliseconds(120);
    EXPECT_TRUE(FaceShown(card));
    EXPECT_FALSE(Find(card).GetComponent<render::AnimationPlayer>()->IsPlaying());
}

TEST_F(ScreenShopTest, ABuyThePlayerCannotMakeChangesNothingAndSaysWhy) {
    struct Case {
        const char* what;
        int coins;
        IndexList unlocked;
        const char* answer;
    };
    // 499 is one coin short of the price. The other two have plenty of coins, so the number of
    // unlocked skins is what stops them; seven shows that the limit also holds above six, when
    // merging has unlocked more than the shop sells.
    for (const Case& c :
         {Case{"499 coins", 499, {0}, "Not enough coins: a bottle costs 500"},
          Case{"six skins unlocked", 5000, {0, 1, 2, 3, 4, 5}, "No more bottles for sale"},
          Case{"seven won by merging", 5000, {0, 1, 2, 3, 4, 5, 6}, "No more bottles for sale"}}) {
        SCOPED_TRACE(c.what);
        StartWith(c.coins, c.unlocked);
        ShowShop();
        Find("TabSkins").GetComponent<ui::TabToggle>()->SetIsOn(true);
        Press("Shop", "BuySkin");
        EXPECT_EQ(userData->Coins().Value(), c.coins);
        EXPECT_EQ(*Record().unlockedSkinIndexes, c.unlocked);
        // Looks at every skin card, since a wrongly made purchase could turn over any locked one.
        for (int skin = 1; skin <= 16; ++skin) {
            EXPECT_FALSE(Flipped("Skin-" + std::to_string(skin), ShopItem::FlipTrigger));
        }
        EXPECT_NE(AnswerText().find(c.answer), std::string::npos) << AnswerText();
        // The constants are in seconds and the clock in milliseconds; 40 ms more lets the last
        // frame of the fade run.
        world->AdvanceMilliseconds((ScreenShop::AnswerSeconds + ScreenShop::AnswerFadeSeconds) * 1000 + 40);
        EXPECT_EQ(AnswerText(), "") << "the answer fades away";
        EXPECT_EQ(Saved()->coins, c.coins);
        // Gives the next case a fresh world. The pair stays balanced with the calls googletest
        // makes: its SetUp before the body is undone here, and the last SetUp here is undone by
        // its TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(ScreenShopTest, BuyingDrawsOnlyAmongLockedCards) {
    // Five of sixteen unlocked: a draw over all cards would hit an unlocked one often.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // 500 coins pay for exactly one bottle, and five unlocked skins are still below the limit
        // of six.
        StartWith(500, {0, 3, 6, 9, 12});
        Press("Shop", "BuySkin");
        const IndexList& unlocked = *Record().unlockedSkinIndexes;
        ASSERT_EQ(unlocked.size(), 6U);
        // The drawn index is the last in the list; a count of 1 means it was not there before.
        EXPECT_EQ(std::count(unlocked.begin(), unlocked.end(), unlocked.back()), 1);
        TearDown();
        SetUp();
    }
}

TEST_F(ScreenShopTest, ChoosingAnUnlockedCardSelectsItSavesAndTellsTheScene) {
    StartWith(0, {0, 2});
    int skinChanges = 0;
    int backgroundChanges = 0;
    // The callbacks are counted separately, so a choice of skin that also reported a background,
    // or reported twice, would show in the counts.
    shop->onSkinChanged = [&] { ++skinChanges; };
    shop->onBackgroundChanged = [&] { ++backgroundChanges; };
    Press("Shop", "ChooseSkin", "Skin-3");
    EXPECT_TRUE(world->Log().Contains("[ScreenShop] - ***: Choose Index=2"));
    EXPECT_EQ(userData->SkinIndex().Value(), 2);
    EXPECT_EQ(skinChanges, 1);
    Press("Shop", "ChooseBackground", "Background-4");
    EXPECT_EQ(userData->BackgroundIndex().Value(), 3);
    EXPECT_EQ(backgroundChanges, 1);
    world->AdvanceMilliseconds(300);
    EXPECT_TRUE(MarkShown("Skin-3"));
    EXPECT_FALSE(MarkShown("Skin-1"));
    EXPECT_TRUE(MarkShown("Background-4"));
    // Both choices must have reached the save, not just the live values.
    const auto saved = Saved();
    EXPECT_EQ(saved->gameplay->currentSkinIndex, 2);
    EXPECT_EQ(saved->gameplay->currentBackgroundIndex, 3);
}

TEST_F(ScreenShopTest, ChoosingALockedCardOnlyWritesTheLogLine) {
    StartWith(0, {0});
    int skinChanges = 0;
    shop->onSkinChanged = [&] { ++skinChanges; };
    Press("Shop", "ChooseSkin", "Skin-5");
    // The line is written before the lock is looked at, so it shows that the press arrived and was
    // then turned down.
    EXPECT_TRUE(world->Log().Contains("Choose Index=4"));
    EXPECT_EQ(userData->SkinIndex().Value(), 0);
    EXPECT_EQ(skinChanges, 0);
    world->AdvanceMilliseconds(300);
    EXPECT_TRUE(MarkShown("Skin-1"));
    EXPECT_FALSE(MarkShown("Skin-5"));
}

TEST_F(ScreenShopTest, AMisnamedChooseButtonFailsThePressAndChangesNothing) {
    // Skin 2 is unlocked, so the lock cannot be what stops the press; the bad name has to be.
    StartWith(0, {0, 1, 2});
    Find("Skin-3").SetName("Skin-3x");
    Press("Shop", "ChooseSkin", "Skin-3x");
    EXPECT_TRUE(world->Log().Contains(log::Level::Error, "'Skin-3x'"));
    // The index could not be read, so the press fails before the line about the choice is written.
    EXPECT_FALSE(world->Log().Contains("Choose Index"));
    EXPECT_EQ(userData->SkinIndex().Value(), 0);
    Press("Shop", "ChooseSkin", "Skin-2");
    EXPECT_EQ(userData->SkinIndex().Value(), 1) << "the shop still answers";
}

TEST_F(ScreenShopTest, TheShopListensWhileItsViewIsHidden) {
    StartWith(0, {0});
    // The shop's object is inactive here, yet the signal from outside must still switch the tab
    // that will be seen when it opens.
    ASSERT_FALSE(Find("Shop").ActiveSelf());
    Press("ShopOutside", "ChangeSkin");
    EXPECT_TRUE(TabOn("TabSkins"));
    EXPECT_FALSE(TabOn("TabBackgrounds"));
    ShowShop();
    EXPECT_TRUE(Find("Skins").ActiveInHierarchy()) << "the shop opens at its skins";
    EXPECT_FALSE(Find("Backgrounds").ActiveSelf());
}

TEST_F(ScreenShopTest, ADisabledShopAnswersNothing) {
    // 600 coins would pay for a bottle, so the purchase can fail only because the shop is
    // disabled.
    StartWith(600, {0});
    shop->SetEnabled(false);
    Press("Shop", "BuySkin");
    Press("ShopOutside", "ChangeSkin");
    EXPECT_EQ(userData->Coins().Value(), 600);
    EXPECT_FALSE(TabOn("TabSkins"));
}

}  // namespace
}  // namespace brindlemoor::shop
