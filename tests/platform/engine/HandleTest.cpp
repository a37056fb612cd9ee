#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"

namespace brindlemoor::engine {
namespace {

class EngineHandle : public ::testing::Test {
protected:
    EngineHandle() { engine.Scenes().CreateScene("Test"); }
    Engine engine;
};

TEST_F(EngineHandle, NullHandleIsNeverAlive) {
    Handle<GameObject> none;
    EXPECT_FALSE(none.IsAlive());
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Get(), nullptr);
    EXPECT_THROW((void)none->Name(), std::logic_error);
}

TEST_F(EngineHandle, HandlesOfAnObjectItsTransformAndComponentsDieTogetherAndStayDead) {
    GameObject& object = engine.CreateObject("bottle");
    GameObject& child = object.AddChild("cap");
    Camera& camera = object.AddComponent<Camera>();
    Handle<GameObject> objectHandle = object.Handle();
    Handle<GameObject> childHandle = child.Handle();
    Handle<Transform> transformHandle = HandleOf(object.Transform());
    Handle<Camera> cameraHandle = HandleOf(camera);
    Handle<Component> asComponent = cameraHandle;
    ASSERT_TRUE(objectHandle && childHandle && transformHandle && cameraHandle && asComponent);
    EXPECT_EQ(asComponent.Get(), &camera);
    EXPECT_EQ(objectHandle->Name(), "bottle");

    object.Destroy();
    EXPECT_TRUE(object.IsDestroyed());
    for (bool alive : {objectHandle.IsAlive(), childHandle.IsAlive(), transformHandle.IsAlive(),
                       cameraHandle.IsAlive(), asComponent.IsAlive()}) {
        EXPECT_FALSE(alive);
    }
    engine.RunFrame(0.016);
    // The slots are reused by new objects; the old handles must not see them.
    for (int i = 0; i < 8; ++i) {
        engine.CreateObject("other").AddComponent<Camera>();
    }
    EXPECT_EQ(objectHandle.Get(), nullptr);
    EXPECT_EQ(cameraHandle.Get(), nullptr);
    EXPECT_EQ(transformHandle.Get(), nullptr);
}

TEST_F(EngineHandle, HandleOutlivesTheEngine) {
    Handle<GameObject> handle;
    {
        Engine local;
        local.Scenes().CreateScene("Test");
        handle = local.CreateObject("gone").Handle();
        EXPECT_TRUE(handle);
    }
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace brindlemoor::engine
