#include "merge/MergeShower.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level/CameraInstaller.h"
#include "level/CameraOrthoZoomer.h"
#include "merge/MergeBoardFixture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/views/Signals.h"

namespace brindlemoor::merge {
namespace {

constexpr float StartSize = 13;  // the fixture's camera

class MergeShowerTest : public testing::MergeBoardFixture {
protected:
    void AddToScene(engine::Scene& scene, engine::GameObject& camera) override {
        world->Project().BindInstance(signals);
        auto& zoomer = camera.AddComponent<level::CameraOrthoZoomer>();
        scene.CreateObject("Camera Installer")
            .AddComponent<level::CameraInstaller>()
            .SetCameraOrthoZoomer(zoomer);
        board->GameObject().AddComponent<MergeShower>();
    }

    void Signal(const std::string& category, const std::string& name, views::ViewCommand command) {
        signals->PublishView({category, name, command});
    }
    float BoardScale() const { return board->Transform().LocalScale().x; }
    float CameraSize() const { return world->Engine().MainCamera()->OrthographicSize(); }
    // The board's area, 14 units on each side of the origin, fitted to the portrait screen's width.
    float FramedSize() const { return 14 / world->Engine().MainCamera()->Aspect(); }

    std::shared_ptr<views::Signals> signals = std::make_shared<views::Signals>();
};

TEST_F(MergeShowerTest, TheMainViewPopsTheBoardInAndFramesItHidingGivesTheCameraBack) {
    StartWith({{0, 0}, {2, 5}});
    ASSERT_FLOAT_EQ(CameraSize(), StartSize);
    Signal("Screen", "Main", views::ViewCommand::Show);
    EXPECT_EQ(BoardScale(), 0) << "from nothing";
    float largest = 0;
    for (int frame = 0; frame < 15; ++frame) {  // 0.3 s
        world->RunFrame();
        largest = std::max(largest, BoardScale());
    }
    EXPECT_GT(largest, 1.01f) << "it overshoots as it pops";
    EXPECT_NEAR(BoardScale(), 1, 1e-4);
    world->AdvanceMilliseconds(250);
    EXPECT_NEAR(CameraSize(), FramedSize(), 1e-3);
    EXPECT_GT(CameraSize(), StartSize);

    Signal("Screen", "Main", views::ViewCommand::Hide);
    world->AdvanceMilliseconds(300);
    EXPECT_NEAR(BoardScale(), 0, 1e-4);
    world->AdvanceMilliseconds(250);
    EXPECT_FLOAT_EQ(CameraSize(), StartSize);
}

// Which view signals show the board (from hidden) or hide it (from shown).
struct SignalCase {
    const char* name;
    const char* category;
    const char* view;
    views::ViewCommand command;
    bool fromShown;
    float scale;  // afterwards
    float size;   // 0: the framed size
};

class MergeShowerSignalTest : public MergeShowerTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(MergeShowerSignalTest, TheMainAndCompletedViewsMoveTheBoardOthersDoNot) {
    const SignalCase& c = GetParam();
    StartWith({{0, 0}});
    if (c.fromShown) {
        Signal("Screen", "Main", views::ViewCommand::Show);
    } else {
        Signal("Screen", "Main", views::ViewCommand::Hide);
    }
    world->AdvanceMilliseconds(600);
    Signal(c.category, c.view, c.command);
    world->AdvanceMilliseconds(600);
    EXPECT_NEAR(BoardScale(), c.scale, 1e-4);
    EXPECT_NEAR(CameraSize(), c.size == 0 ? FramedSize() : c.size, 1e-3);
}

using views::ViewCommand;
INSTANTIATE_TEST_SUITE_P(
    Signals, MergeShowerSignalTest,
    ::testing::Values(
        SignalCase{"CompletedShows", "Screen", "GameCompleted", ViewCommand::Show, false, 1, 0},
        SignalCase{"InstantShowShows", "Screen", "Main", ViewCommand::InstantShow, false, 1, 0},
        SignalCase{"ReverseHideShows", "Screen", "GameCompleted", ViewCommand::ReverseHide, false, 1, 0},
        SignalCase{"CompletedHides", "Screen", "GameCompleted", ViewCommand::Hide, true, 0, StartSize},
        SignalCase{"TheGameViewLeavesIt", "Screen", "Game", ViewCommand::Show, true, 1, 0},
        SignalCase{"APopUpNamedMainLeavesIt", "Popup", "Main", ViewCommand::Hide, true, 1, 0}),
    [](const ::testing::TestParamInfo<SignalCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace brindlemoor::merge
