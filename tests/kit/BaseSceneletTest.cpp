#include <gtest/gtest.h>

#include "kit/BaseScenelet.h"
#include "kit/OrderScenelet.h"
#include "platform/rx/Subject.h"
#include "platform/testing/TestWorld.h"

namespace brindlemoor::kit {
namespace {

struct Probe : BaseScenelet {};

struct CountingAwake : AwakeOrderScenelet {
    int inits = 0;
    void OnInit() override { ++inits; }
};

struct CountingStart : StartOrderScenelet {
    int inits = 0;
    bool initedDuringOnInit = true;
    void OnInit() override {
        ++inits;
        initedDuringOnInit = Inited();
    }
};

class BaseSceneletTest : public ::testing::Test {
protected:
    void SetUp() override { world.Engine().Scenes().CreateScene("Test"); }

    testing::TestWorld world;
};

TEST_F(BaseSceneletTest, MissingAnimatorIsLookedUpAgainUntilItExists) {
    auto& object = world.Engine().CreateObject("Probe");
    auto& probe = object.AddComponent<Probe>();
    EXPECT_EQ(probe.animator(), nullptr);
    EXPECT_EQ(probe.animator(), nullptr);

    auto& first = object.AddComponent<engine::Animator>();
    EXPECT_EQ(probe.animator(), &first);

    first.Destroy();
    EXPECT_EQ(probe.animator(), nullptr);
    world.RunFrame();
    auto& second = object.AddComponent<engine::Animator>();
    EXPECT_EQ(probe.animator(), &second);
}

TEST_F(BaseSceneletTest, MainCameraIsKeptWhileItLivesThenLookedUpAgain) {
    auto& firstCamera = world.Engine().CreateObject("Camera A").AddComponent<engine::Camera>();
    firstCamera.SetMain(true);
    auto& probe = world.Engine().CreateObject("Probe").AddComponent<Probe>();
    EXPECT_EQ(probe.mainCamera(), &firstCamera);

    auto& secondCamera = world.Engine().CreateObject("Camera B").AddComponent<engine::Camera>();
    secondCamera.SetMain(true);
    firstCamera.SetMain(false);
    EXPECT_EQ(probe.mainCamera(), &firstCamera) << "a live cached camera is kept";

    firstCamera.GameObject().Destroy();
    EXPECT_EQ(probe.mainCamera(), &secondCamera);
}

TEST_F(BaseSceneletTest, SubscriptionsEndWithTheComponent) {
    rx::Subject<int> values;
    int received = 0;
    auto& probe = world.Engine().CreateObject("Probe").AddComponent<Probe>();
    probe.AddSubscription(values.AsObservable().Subscribe([&](int) { ++received; }));
    values.OnNext(1);
    probe.Destroy();
    world.RunFrame();
    values.OnNext(2);
    EXPECT_EQ(received, 1);
}

TEST_F(BaseSceneletTest, InitBeforeTheEngineStepRunsOnInitOnce) {
    auto& object = world.Engine().CreateObject("Ordered");
    object.SetActive(false);  // Awake waits until the object is active
    auto& awakeOrdered = object.AddComponent<CountingAwake>();
    auto& startOrdered = object.AddComponent<CountingStart>();

    awakeOrdered.Init();
    awakeOrdered.Init();
    startOrdered.Init();
    EXPECT_EQ(awakeOrdered.inits, 1);
    EXPECT_EQ(startOrdered.inits, 1);
    EXPECT_FALSE(startOrdered.initedDuringOnInit) << "inited is set only after OnInit returns";

    object.SetActive(true);
    world.RunFrames(2);
    EXPECT_EQ(awakeOrdered.inits, 1);
    EXPECT_EQ(startOrdered.inits, 1);
}

TEST_F(BaseSceneletTest, EngineStepRunsOnInitWhenNobodyAskedFirst) {
    auto& object = world.Engine().CreateObject("Ordered");
    auto& awakeOrdered = object.AddComponent<CountingAwake>();
    auto& startOrdered = object.AddComponent<CountingStart>();
    EXPECT_EQ(awakeOrdered.inits, 1) << "Awake runs when the component is added";
    EXPECT_EQ(startOrdered.inits, 0);
    world.RunFrame();
    EXPECT_EQ(startOrdered.inits, 1);
    EXPECT_TRUE(startOrdered.Inited());
}

}  // namespace
}  // namespace brindlemoor::kit
