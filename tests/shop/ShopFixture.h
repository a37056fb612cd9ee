#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/UserData.h"
#include "platform/engine/Animator.h"
#include "platform/input/InputQueue.h"
#include "platform/services/Platform.h"
#include "platform/testing/TestWorld.h"
#include "platform/views/Signals.h"
#include "shop/ScreenShop.h"

namespace brindlemoor::shop::testing {

// The shop screen in a scene of the test world with an event system, over a player's record in a
// scratch data folder (written there before the scene loads) and random numbers of a fixed seed.
class ShopFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the record's coins, unlocked skins and chosen skin, then loads it and the shop's scene.
    void StartWith(int coins, std::vector<std::int32_t> unlockedSkins, int skinIndex = 0,
                   int backgroundIndex = 0);
    // Loads the scene with its own builder, over the default record.
    void StartScene(const std::function<void(engine::Scene&)>& build);
    // The record as the file holds it once the saves asked for are written, read afresh.
    std::shared_ptr<data::UserData::SaveData> Saved();
    bool RunUntil(const std::function<bool()>& condition);

    // Shows the view "Screen"/"Shop" and lets its fade in play.
    void ShowShop();
    // Publishes the button signal `category`/`name` from the scene object `objectName`.
    void Press(const std::string& category, const std::string& name, const std::string& objectName = "");
    engine::GameObject& Find(const std::string& name) const;
    // The triggers the card named `name` was sent, in order.
    const std::vector<std::string>& Triggers(const std::string& name) const;
    bool MarkShown(const std::string& name) const;
    // The card's face is turned to the player.
    bool FaceShown(const std::string& name) const;
    data::UserData::SaveData& Record() const { return *userData->Data(); }

    std::filesystem::path scratch;
    std::optional<services::ScopedPlatform> platform;
    std::unique_ptr<brindlemoor::testing::TestWorld> world;
    std::shared_ptr<data::UserData> userData;
    std::shared_ptr<views::Signals> signals = std::make_shared<views::Signals>();
    input::InputQueue input;
    ScreenShop* shop = nullptr;
};

}  // namespace brindlemoor::shop::testing
