/*
 * Builds the shop over plain cards and checks how it takes the number of cards it is given.
 * StartWithCards hands StartScene a builder; once that has run its frames the shop has started,
 * and the tests read the world's log, the enabled flag and the coins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopFixture.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "shop/ScreenShop.h"
#include "shop/ShopItem.h"

namespace brindlemoor::shop {
namespace {

class ShopCardCountTest : public testing::ShopFixture {
protected:
    // A shop over `backgrounds` and `skins` bare cards.
    void StartWithCards(int backgrounds, int skins) {
        StartScene([this, backgrounds, skins](engine::Scene& scene) {
            engine::GameObject& root = scene.CreateObject("Shop Canvas");
            const auto cards = [&root](const std::string& kind, int count) {
                std::vector<ShopItem*> made;
                // Names count from 1, so six backgrounds are Background-1 to Background-6.
                for (int index = 1; index <= count; ++index) {
                    engine::GameObject& card = root.AddChild(kind + "-" + std::to_string(index));
                    auto& animator = card.AddComponent<engine::Animator>();
                    animator.AddParameter(ShopItem::FlipTrigger, engine::AnimatorParameterKind::Trigger);
                    animator.AddParameter(ShopItem::InstaFlipTrigger, engine::AnimatorParameterKind::Trigger);
                    made.push_back(&card.AddComponent<ShopItem>());
                }
                return made;
            };
            shop = &root.AddComponent<ScreenShop>();
            // The cards are set while the scene is still being built, before the frames in which
            // the shop starts and checks them.
            shop->SetCards(cards("Background", backgrounds), cards("Skin", skins));
        });
    }
};

TEST_F(ShopCardCountTest, AWrongNumberOfCardsStopsTheShopAtStartNamingTheCount) {
    struct Case {
        int backgrounds;
        int skins;
        const char* error;
    };
    // Backgrounds fail on both sides of 6, skins only below 16.
    for (const Case& c :
         {Case{5, 16, "exactly 6 background cards, has 5"}, Case{7, 16, "exactly 6 background cards, has 7"},
          Case{6, 15, "at least 16 skin cards, has 15"}, Case{6, 0, "at least 16 skin cards, has 0"}}) {
        SCOPED_TRACE(c.error);
        StartWithCards(c.backgrounds, c.skins);
        EXPECT_TRUE(world->Log().Contains(log::Level::Error, c.error));
        EXPECT_FALSE(world->Log().Contains("UnlockedSkins"));
        EXPECT_FALSE(shop->Enabled());
        // The coins are there so that an unchanged balance means the press was ignored, not that
        // the player was too poor.
        userData->Coins().SetValue(600);
        Press("Shop", "BuySkin");
        EXPECT_EQ(userData->Coins().Value(), 600) << "the shop answers nothing";
        // The framework sets up once per test, so the loop renews the world itself; otherwise one
        // case's log lines would still be there for the next.
        TearDown();
        SetUp();
    }
}

TEST_F(ShopCardCountTest, MoreSkinCardsThanSkinsAreFine) {
    // Four skin cards above the minimum of 16, with the exact number of backgrounds.
    StartWithCards(6, 20);
    EXPECT_FALSE(world->Log().Contains(log::Level::Error, "cards"));
    EXPECT_TRUE(world->Log().Contains("UnlockedSkins=1"));
    EXPECT_TRUE(shop->Enabled());
}

}  // namespace
}  // namespace brindlemoor::shop
