#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "ads/AdsManager.h"
#include "ads/AppodealShowerRewardedVideo.h"
#include "level/fixture/LevelPlayFixture.h"
#include "platform/engine/GameObject.h"

namespace brindlemoor::ads {
namespace {

// The four rewarded placements and AdsManager on a level scene, with the player's real record; the
// videos are the fake SDK's, closed from its own thread.
class RewardsTest : public level::testing::LevelPlayFixture {
protected:
    enum Kind { ExtraBottle, Coins, Undos, Hints };

    void SetUp() override {
        AppodealSimplifier::ResetForTests();
        AppodealSimplifier::UseSdk(sdk);
        LevelPlayFixture::SetUp();
        StartLevel(1);
        world->RunFrames(2);
    }
    void TearDown() override {
        LevelPlayFixture::TearDown();
        AppodealSimplifier::ResetForTests();
    }
    void AddToScene(engine::Scene& scene) override {
        auto& adsObject = scene.CreateObject("Ads");
        for (const auto& [name, amount] : std::vector<std::pair<std::string, double>>{
                 {"bottle", 1}, {"coins", coinAmount}, {"undos", 3}, {"hints", 3}}) {
            auto& placement = adsObject.AddChild(name).AddComponent<AppodealShowerRewardedVideo>();
            placement.SetReward({amount, name});
            placements.push_back(&placement);
        }
        auto& ads = adsObject.AddComponent<AdsManager>();
        ads.SetPlacements({*placements[0], *placements[1], *placements[2], *placements[3]});
        ads.onMoneyReceivedAfterAds = [this] { ++moneyEvents; };
    }

    // What a reward of each kind changes: the bottles on the board or a counter of the record.
    std::int32_t Goods(Kind kind) const {
        switch (kind) {
            case ExtraBottle:
                return static_cast<std::int32_t>(manager->GlassInstaces().size());
            case Coins:
                return userData->Coins().Value();
            case Undos:
                return userData->Undos().Value();
            case Hints:
                return userData->Hints().Value();
        }
        return 0;
    }
    std::vector<std::int32_t> AllGoods() const {
        return {Goods(ExtraBottle), Goods(Coins), Goods(Undos), Goods(Hints)};
    }

    // Shows the placement's video (loaded) and runs the frame in which the SDK takes the show.
    void ShowVideo(Kind kind) {
        sdk->loaded[AdTypes::RewardedVideo] = true;
        placements[kind]->TryShow();
        world->RunFrame();
    }
    void Close(bool finished, int times = 1) {
        sdk->FromSdkThread([this, finished, times] {
            for (int i = 0; i < times; ++i) {
                sdk->rewarded->OnRewardedVideoClosed(finished);
            }
        });
    }
    void Settle() {
        ASSERT_TRUE(RunUntil([this] { return manager->ActiveAnimationsCount().Value() == 0; }));
        world->RunFrames(20);
        ASSERT_TRUE(RunUntil([this] { return manager->ActiveAnimationsCount().Value() == 0; }));
    }

    std::shared_ptr<testing::FakeAdSdk> sdk = std::make_shared<testing::FakeAdSdk>();
    std::vector<AppodealShowerRewardedVideo*> placements;
    double coinAmount = 10.7;
    int moneyEvents = 0;
};

TEST_F(RewardsTest, AFinishedVideoPaysItsOwnPlacementOnceThreeFramesAfterTheClose) {
    struct Case {
        Kind kind;
        std::vector<std::int32_t> added;  // to the bottles, coins, undos, hints
    };
    const std::vector<Case> cases{
        {ExtraBottle, {1, 0, 0, 0}}, {Coins, {0, 10, 0, 0}}, {Undos, {0, 0, 3, 0}}, {Hints, {0, 0, 0, 3}}};
    for (const Case& c : cases) {
        // Another placement's show is refused first: its video, had it been armed, would pay too.
        const Kind other = static_cast<Kind>((c.kind + 1) % 4);
        sdk->refuse = true;
        ShowVideo(other);
        ASSERT_FALSE(placements[other]->IsAdsVisible().Value());
        sdk->refuse = false;

        const std::vector<std::int32_t> before = AllGoods();
        const int moneyBefore = moneyEvents;
        ShowVideo(c.kind);
        ASSERT_TRUE(placements[c.kind]->IsAdsVisible().Value());
        Close(true, 2);       // the same close reported twice
        world->RunFrames(3);  // the close arrives in the first
        EXPECT_EQ(AllGoods(), before) << c.kind;
        world->RunFrame();
        if (c.kind != ExtraBottle) {
            EXPECT_NE(AllGoods(), before) << c.kind;
        }
        Settle();
        std::vector<std::int32_t> added;
        for (std::size_t i = 0; i < before.size(); ++i) {
            added.push_back(AllGoods()[i] - before[i]);
        }
        EXPECT_EQ(added, c.added) << c.kind;
        EXPECT_EQ(moneyEvents - moneyBefore, c.kind == Coins ? 1 : 0) << c.kind;
    }
}

TEST_F(RewardsTest, AVideoClosedEarlyPaysNothing) {
    for (const Kind kind : {ExtraBottle, Coins, Undos, Hints}) {
        const std::vector<std::int32_t> before = AllGoods();
        ShowVideo(kind);
        Close(false);
        Settle();
        EXPECT_EQ(AllGoods(), before) << kind;
        EXPECT_FALSE(placements[kind]->IsAdsVisible().Value()) << kind;
    }
    EXPECT_EQ(moneyEvents, 0);
}

class ZeroCoinsTest : public RewardsTest {
protected:
    ZeroCoinsTest() { coinAmount = 0; }
};

TEST_F(ZeroCoinsTest, AZeroRewardLeavesTheCoinsButStillRaisesTheEvent) {
    const std::int32_t coins = Goods(Coins);
    ShowVideo(Coins);
    Close(true);
    Settle();
    EXPECT_EQ(Goods(Coins), coins);
    EXPECT_EQ(moneyEvents, 1);
}

TEST_F(RewardsTest, AnExtraBottleEarnedWhileALevelIsBuiltComesOnceItStands) {
    StartLevel(2);
    std::vector<std::vector<puzzle::ColorUnit>> layout = Layout();
    layout.emplace_back();  // then the bottle: the stored solution's bottle numbers still hold
    for (const bool emptyBoard : {false, true}) {
        StartLevel(1);
        if (emptyBoard) {
            manager->CleanLevel(true);  // no level on the board, none loading
            placements[ExtraBottle]->onRewardedSimple();
            world->RunFrames(5);
        }
        auto start = manager->StartLevel(2);  // built anew on a worker
        ASSERT_TRUE(manager->IsLoading());
        if (!emptyBoard) {
            placements[ExtraBottle]
                ->onRewardedSimple();  // as the placement raises it, 3 frames after a close
        }
        ASSERT_TRUE(RunUntil([&] { return start.IsDone(); }));
        Settle();
        EXPECT_EQ(Layout(), layout) << emptyBoard;
    }
}

}  // namespace
}  // namespace brindlemoor::ads
