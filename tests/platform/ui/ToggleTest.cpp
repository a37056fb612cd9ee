#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Image.h"
#include "platform/ui/TabToggle.h"
#include "platform/ui/ToggleGroup.h"

namespace brindlemoor::ui {
namespace {

class ToggleTest : public ::testing::Test {
protected:
    void SetUp() override { world.Engine().Scenes().CreateScene("Test"); }

    template <class T = Toggle>
    T& Make(const std::string& name) {
        auto& object = world.Engine().CreateObject(name);
        object.AddComponent<Image>();
        auto& toggle = object.AddComponent<T>();
        subscriptions.push_back(toggle.OnValueChanged().Subscribe(
            [this, name](bool on) { heard.push_back(name + (on ? " on" : " off")); }));
        return toggle;
    }

    void Click(Toggle& toggle) {
        PointerEventData event;
        toggle.OnPointerClick(event);
    }

    testing::TestWorld world;
    std::vector<std::string> heard;
    std::vector<rx::Subscription> subscriptions;
};

TEST_F(ToggleTest, ClickFlipsItShowsTheCheckAndSendsEachChange) {
    Toggle& toggle = Make("Music");
    auto& check = toggle.GameObject().AddChild("Check").AddComponent<Image>();
    toggle.SetCheckGraphic(check);
    EXPECT_FALSE(check.Enabled());
    Click(toggle);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.Enabled());
    toggle.SetIsOn(true);  // no change, nothing sent
    toggle.SetInteractable(false);
    Click(toggle);
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check.Enabled());
    EXPECT_EQ(heard, std::vector<std::string>{"Music on"});
}

TEST_F(ToggleTest, GroupKeepsOneOnAndTabsShowTheirPages) {
    auto& groupObject = world.Engine().CreateObject("Tabs");
    auto& group = groupObject.AddComponent<ToggleGroup>();
    TabToggle& skins = Make<TabToggle>("Skins");
    TabToggle& backgrounds = Make<TabToggle>("Backgrounds");
    auto& skinsPage = world.Engine().CreateObject("SkinsPage");
    auto& backgroundsPage = world.Engine().CreateObject("BackgroundsPage");
    skins.SetPage(skinsPage);
    backgrounds.SetPage(backgroundsPage);
    skins.SetGroup(&group);
    backgrounds.SetGroup(&group);
    EXPECT_FALSE(skinsPage.ActiveSelf()) << "a tab that is off hides its page";

    Click(skins);
    Click(backgrounds);
    EXPECT_EQ(group.ActiveToggle(), &backgrounds);
    EXPECT_FALSE(skins.IsOn());
    EXPECT_FALSE(skinsPage.ActiveSelf());
    EXPECT_TRUE(backgroundsPage.ActiveSelf());
    Click(backgrounds);
    EXPECT_TRUE(backgrounds.IsOn()) << "the group keeps one tab on";
    EXPECT_EQ(heard, (std::vector<std::string>{"Skins on", "Skins off", "Backgrounds on"}));

    group.SetAllowSwitchOff(true);
    Click(backgrounds);
    EXPECT_EQ(group.ActiveToggle(), nullptr);
}

}  // namespace
}  // namespace brindlemoor::ui
