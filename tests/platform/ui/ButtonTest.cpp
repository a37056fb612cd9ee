#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace brindlemoor::ui {
namespace {

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Engine().Scenes().CreateScene("Test");
        auto& object = world.Engine().CreateObject("Hint");
        image = &object.AddComponent<Image>();
        button = &object.AddComponent<Button>();
        clicks = button->OnClick().Subscribe([this](rx::Unit) { ++clicked; });
    }

    testing::TestWorld world;
    Image* image = nullptr;
    Button* button = nullptr;
    rx::Subscription clicks;
    int clicked = 0;
};

TEST_F(ButtonTest, ShownLookCombinesTheGamesLookWithTheState) {
    struct Case {
        ButtonLook look;
        bool interactable;
        bool pressed;
        ButtonLook shown;
    };
    const Selectable::Tints& tints = button->Colors();
    auto tintOf = [&tints](ButtonLook look) {
        switch (look) {
            case ButtonLook::Pressed:
                return tints.pressed;
            case ButtonLook::Disabled:
                return tints.disabled;
            case ButtonLook::Spent:
                return tints.spent;
            case ButtonLook::Normal:
                break;
        }
        return tints.normal;
    };
    for (const Case& c : {Case{ButtonLook::Normal, true, false, ButtonLook::Normal},
                          Case{ButtonLook::Spent, true, false, ButtonLook::Spent},
                          Case{ButtonLook::Spent, true, true, ButtonLook::Pressed},
                          Case{ButtonLook::Spent, false, false, ButtonLook::Disabled},
                          Case{ButtonLook::Normal, false, true, ButtonLook::Disabled}}) {
        PointerEventData event;
        button->OnPointerUp(event);
        button->SetLook(c.look);
        button->SetInteractable(c.interactable);
        if (c.pressed) {
            button->OnPointerDown(event);
        }
        world.RunFrame();  // the look survives the selectable's own check of every frame
        const std::string name = std::to_string(static_cast<int>(c.look)) +
                                 (c.interactable ? " usable" : "") + (c.pressed ? " held" : "");
        EXPECT_EQ(button->ShownLook(), c.shown) << name;
        EXPECT_EQ(image->Tint(), tintOf(c.shown)) << name;
        EXPECT_EQ(button->Look(), c.look) << "the state leaves the game's look alone: " << name;
    }
}

TEST_F(ButtonTest, SpentButtonStillClicksAndAGroupLockShowsDisabledUntilLifted) {
    button->SetLook(ButtonLook::Spent);
    button->Press();
    EXPECT_EQ(clicked, 1) << "a spent counter's button still opens its offer";

    auto& group = button->GameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    world.RunFrame();
    EXPECT_EQ(button->ShownLook(), ButtonLook::Disabled);
    button->Press();
    EXPECT_EQ(clicked, 1);
    group.SetInteractable(true);
    world.RunFrame();
    EXPECT_EQ(image->Tint(), button->Colors().spent) << "back to the game's look, not to normal";
}

TEST_F(ButtonTest, ThePressedAndDisabledLooksAreNotTheGamesToChoose) {
    EXPECT_THROW(button->SetLook(ButtonLook::Pressed), std::invalid_argument);
    EXPECT_THROW(button->SetLook(ButtonLook::Disabled), std::invalid_argument);
    EXPECT_EQ(button->Look(), ButtonLook::Normal);
}

}  // namespace
}  // namespace brindlemoor::ui
