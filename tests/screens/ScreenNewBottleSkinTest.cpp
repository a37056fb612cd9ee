/*
 * Drives a real merge on the level scene's board and checks what the new bottle skin pop-up does
 * with the unlock. AddToScene builds the board and the hidden pop-up, Merge drags one bottle onto
 * another by touch events, and the tests then read the log, the pop-up's image and its view. The
 * number of sprites handed to the screen is a field, so a derived fixture can leave the unlocked
 * level without one.
 */
#include "screens/ScreenNewBottleSkin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/fixture/LevelPlayFixture.h"
#include "merge/MergeBoard.h"
#include "merge/MergeManager.h"
#include "platform/core/LogicalScreen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/render/CameraView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/views/View.h"

namespace brindlemoor::screens {
namespace {

// The merge board in the level tests' scene, with the new bottle skin pop-up over it.
class ScreenNewBottleSkinTest : public level::testing::LevelPlayFixture {
protected:
    void AddToScene(engine::Scene& scene) override {
        board = &merge::BuildMergeBoard(scene);
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        auto& popup = canvas.AddChild("Popup NewBottleSkin");
        popup.SetActive(false);
        auto& skin = popup.AddChild("Skin");
        // The image box is 400 high while each sprite is 100 by 200, so the two shapes differ and
        // a fitted width can be told from the starting 100.
        ui::RectTransformOf(skin).SetSizeDelta({100, 400});
        image = &skin.AddComponent<ui::Image>();
        auto& screen = popup.AddComponent<ScreenNewBottleSkin>();
        screen.SetSkinImage(*image);
        std::vector<ui::Sprite> skins;
        for (int level = 0; level < skinCount; ++level) {
            skins.push_back(ui::Sprite{"skin_" + std::to_string(level), {100, 200}});
        }
        screen.SetSkins(std::move(skins));
        view = &popup.AddComponent<views::View>(*signals, "Popup", "NewBottleSkin");
    }

    // Two bottles of `level` on slots 1 and 2, the first dropped on the second.
    void Merge(int level) {
        ASSERT_NE(board->CreateNew({level, 1}, false), nullptr);
        ASSERT_NE(board->CreateNew({level, 2}, false), nullptr);
        const std::vector<core::Vec3> slots = board->SlotPositions();
        const auto camera = render::CameraView::Of(*world->Engine().MainCamera(), core::LogicalScreenSize);
        const auto pointer = [&](input::InputEventKind kind, core::Vec3 at) {
            input::InputEvent event;
            event.kind = kind;
            event.device = input::PointerDevice::Touch;
            event.position = camera.WorldToScreen(at);
            input.Push(event);
            input.BeginFrame();
            world->RunFrame();
        };
        pointer(input::InputEventKind::PointerDown, slots[1]);
        // Each pointer call runs one frame, so the drag takes six frames of equal steps; at step 6
        // the factor is 1 and the bottle is over slot 2 before the release.
        for (int step = 1; step <= 6; ++step) {
            pointer(input::InputEventKind::PointerMove, slots[1] + (slots[2] - slots[1]) * (step / 6.0f));
        }
        pointer(input::InputEventKind::PointerUp, slots[2]);
        // Runs past the whole move, with 100 ms to spare, so the tests look at the board after the
        // merge has landed.
        world->AdvanceMilliseconds(1000 * merge::MergeManager::MoveSeconds + 100);
    }

    // Read while the scene is built, so a derived fixture has to set it in its constructor;
    // setting it in a test body is too late.
    int skinCount = merge::MergeManager::maxSkins;
    merge::MergeManager* board = nullptr;
    ui::Image* image = nullptr;
    views::View* view = nullptr;
};

TEST_F(ScreenNewBottleSkinTest, AnUnlockOfLevelSevenShowsSpriteSevenInThePopUp) {
    world->RunFrame();
    Merge(6);
    EXPECT_TRUE(world->Log().Contains("New bottle skin unlocked - 7"));
    ASSERT_TRUE(image->Sprite().has_value());
    EXPECT_EQ(image->Sprite()->texture, "skin_7");
    // 400 high times 100 / 200 gives a width of 200.
    EXPECT_FLOAT_EQ(image->GetComponent<ui::RectTransform>()->SizeDelta().x, 200)
        << "the skin keeps its shape at the image's height";
    EXPECT_TRUE(view->IsVisible());
}

class ScreenNewBottleSkinWithFiveSkinsTest : public ScreenNewBottleSkinTest {
protected:
    ScreenNewBottleSkinWithFiveSkinsTest() { skinCount = 5; }
};

TEST_F(ScreenNewBottleSkinWithFiveSkinsTest, ALevelWithoutASpriteOnlyWritesTheLine) {
    world->RunFrame();
    // Two bottles of level 6 make one of level 7, but the five sprites cover indexes 0 to 4.
    Merge(6);
    EXPECT_TRUE(world->Log().Contains("New bottle skin unlocked - 7"));
    EXPECT_FALSE(image->Sprite().has_value());
    EXPECT_FALSE(view->IsVisible());
}

}  // namespace
}  // namespace brindlemoor::screens
