/*
 * Checks which orthographic size the zoomer picks for a set of bottle places, and how it moves the
 * camera's size over time. Every test starts with a new world that holds one main camera, and the
 * zoomer sits on the same object. The tests advance the world's time by hand, so a zoom can be
 * measured halfway.
 */
#include "level/CameraOrthoZoomer.h"

#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/testing/TestWorld.h"
#include "puzzle/LevelGenerator.h"

namespace brindlemoor::level {
namespace {

class CameraOrthoZoomerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Engine().Scenes().CreateScene("Game");
        auto& object = world.Engine().CreateObject("Main Camera");
        camera = &object.AddComponent<engine::Camera>();
        camera->SetMain(true);
        camera->SetOrthographicSize(20);
        zoomer = &object.AddComponent<CameraOrthoZoomer>();
    }

    brindlemoor::testing::TestWorld world;
    engine::Camera* camera = nullptr;
    CameraOrthoZoomer* zoomer = nullptr;
};

TEST_F(CameraOrthoZoomerTest, TheLargerOfTheHeightAndTheWidthDecides) {
    const std::vector<core::Vec3> origin{{0, 0, 0}};
    struct Case {
        float aspect;
        float size;
    };
    // The size is half the view's height, and size times aspect is half its width. The height asks
    // for 12.5 * 1.15 = 14.375. The width asks for 8.4 * 1.15 / aspect, which is 19.32 at 0.5,
    // where it wins, and 9.66 at 1.0, where the height wins.
    for (const Case& c : {Case{0.5f, 19.32f}, Case{1.0f, 14.375f}}) {
        camera->SetAspect(c.aspect);
        EXPECT_NEAR(zoomer->GetBestOrthographicSize(origin, {8.4f, 12.5f}, 1.15f), c.size, 1e-4) << c.aspect;
    }
}

TEST_F(CameraOrthoZoomerTest, ASecondZoomTakesOverFromTheSizeReached) {
    EXPECT_EQ(zoomer->CameraOriginalOrthoSize(), 20);
    zoomer->ZoomCameraTo(30.0f);
    EXPECT_TRUE(world.Log().Contains("[CameraOrthoZoomer] - ***: ZoomTo:30"));
    world.AdvanceMilliseconds(250);
    const float reached = camera->OrthographicSize();
    EXPECT_GT(reached, 20);
    EXPECT_LT(reached, 30);
    // Called 250 ms into the first zoom. Had that one kept running, it would pull the size up
    // towards 30 while this one pulls it down to 10.
    zoomer->ZoomCameraTo(10.0f);
    world.AdvanceMilliseconds(260);
    EXPECT_LT(camera->OrthographicSize(), reached) << "the first zoom stopped";
    world.AdvanceMilliseconds(260);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 10);
    zoomer->ZoomCameraToDefault();
    world.AdvanceMilliseconds(520);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 20);
}

// The game's screen is 9:16, and the window shows it letterboxed whatever its shape, so framing a
// board for 9:16 keeps it on screen for every window from 9:21 to 4:3.
TEST_F(CameraOrthoZoomerTest, EveryBoardFitsTheScreenWithItsMargin) {
    camera->SetAspect(9.0f / 16.0f);
    for (int count = 2; count <= 16; ++count) {
        const std::vector<core::Vec3> places = puzzle::GeneratePosition(count, {8.4f, 12.5f});
        const float size = zoomer->GetBestOrthographicSize(places, {8.4f, 12.5f}, 1.15f);
        for (const core::Vec3& at : places) {
            EXPECT_LE(std::abs(at.y) + 7.8f, size) << count << " bottles: a lifted bottle stays on screen";
            EXPECT_LE(std::abs(at.x) + 2.7f, size * 9 / 16) << count;
        }
    }
}

}  // namespace
}  // namespace brindlemoor::level
