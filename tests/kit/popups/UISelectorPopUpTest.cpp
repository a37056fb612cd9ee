#include "kit/popups/UISelectorPopUp.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kit/popups/UISelectorWorldPopUp.h"
#include "kit/ui/InterfaceFixture.h"
#include "platform/engine/Camera.h"

namespace brindlemoor::kit {
namespace {

// A unit of the board that the pop-ups open for.
class Glass : public engine::Component {};

// A pop-up over a glass, opened and closed by requests on two streams.
class GlassMenu : public UISelectorWorldPopUp<Glass> {
public:
    rx::Subject<Unit> opens;
    rx::Subject<Unit> closes;
    core::Vec3 ScreenOffset() const override { return {0, 50, 0}; }

protected:
    std::optional<rx::Observable<Unit>> OnOpenObservable() override { return opens.AsObservable(); }
    std::optional<rx::Observable<Unit>> OnCloseObservable() override { return closes.AsObservable(); }
};

class UISelectorPopUpTest : public ::testing::Test, public testing::InterfaceFixture {
protected:
    UISelectorPopUpTest() {
        // A world unit is a screen pixel, world points are interface points.
        auto& cameraObject = world.Engine().CreateObject("Main Camera");
        cameraObject.Transform().SetPosition({540, 960, -10});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.SetMain(true);
        camera.SetOrthographicSize(960);

        auto& menuObject = Element("Menu", {540, 960}, {300, 200});
        menuObject.AddComponent<UITargetFollower>().isTargetWorldSpaced = true;
        menu = &menuObject.AddComponent<GlassMenu>();
        pour = &Element("Pour", {0, 0}, {100, 100}, &menuObject);
        first = &GlassAt("First", {200, 300});
        second = &GlassAt("Second", {800, 300});
        opened = menu->OnOpen().Subscribe(
            [this](const GlassMenu::Unit& glass) { heard.push_back("open " + glass->GameObject().Name()); });
        closed = menu->OnClose().Subscribe(
            [this](const GlassMenu::Unit& glass) { heard.push_back("close " + glass->GameObject().Name()); });
        Frame();
    }

    Glass& GlassAt(const std::string& name, core::Vec2 at) {
        auto& object = world.Engine().CreateObject(name);
        object.Transform().SetPosition({at.x, at.y, 0});
        return object.AddComponent<Glass>();
    }

    GlassMenu* menu = nullptr;
    engine::GameObject* pour = nullptr;
    Glass* first = nullptr;
    Glass* second = nullptr;
    std::vector<std::string> heard;
    rx::Subscription opened;
    rx::Subscription closed;
};

TEST_F(UISelectorPopUpTest, APressInsideKeepsItOpenAndAPressOutsideClosesItWithItsUnit) {
    menu->opens.OnNext(engine::HandleOf(*first));
    ASSERT_TRUE(menu->IsOpen());
    const core::Vec3 placed = menu->Transform().Position();
    EXPECT_FLOAT_EQ(placed.x, 200);
    EXPECT_FLOAT_EQ(placed.y, 350) << "over the glass, by the screen offset";
    const core::Vec2 child = ui::ScreenPointOf(*pour);

    Click(child);
    EXPECT_TRUE(menu->IsOpen()) << "a press on its child";
    Click({900, 1700});
    EXPECT_FALSE(menu->IsOpen()) << "a press on empty screen space";
    EXPECT_EQ(heard, (std::vector<std::string>{"open First", "close First"}));
    EXPECT_FALSE(menu->LastUnit().has_value());
}

TEST_F(UISelectorPopUpTest, ASecondOpenIsRefusedAndKeepsTheFirstUnitWhichTheCloseReports) {
    EXPECT_TRUE(menu->Open(engine::HandleOf(*first)));
    EXPECT_FALSE(menu->Open(engine::HandleOf(*second)));
    ASSERT_TRUE(menu->LastUnit().has_value());
    EXPECT_EQ(menu->LastUnit()->Get(), first);
    menu->closes.OnNext(engine::HandleOf(*second));
    EXPECT_EQ(heard, (std::vector<std::string>{"open First", "close First"})) << "the unit it was open for";
    EXPECT_TRUE(world.Log().Contains("[UISelectorPopUp`1<Glass>] - ***: Menu"));
}

TEST_F(UISelectorPopUpTest, WaitsOutOfSightThenFollowsItsUnitWhileOpenAndClosing) {
    auto* follower = menu->GetComponent<UITargetFollower>();
    EXPECT_FALSE(menu->GameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(menu->Transform().Position().x, 100000) << "parked until it first opens";

    menu->Open(engine::HandleOf(*second));
    EXPECT_TRUE(follower->Enabled());
    second->Transform().SetPosition({700, 400, 0});
    Frame();
    EXPECT_FLOAT_EQ(menu->Transform().Position().x, 700);
    EXPECT_FLOAT_EQ(menu->Transform().Position().y, 450);
    menu->Close();
    EXPECT_TRUE(follower->Enabled()) << "it keeps following during the closing animation";
}

}  // namespace
}  // namespace brindlemoor::kit
