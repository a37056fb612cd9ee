#include "data/UserDataLifecycle.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/SaverTestEnvironment.h"
#include "data/saver/SaverBase.h"
#include "platform/testing/TestWorld.h"

namespace brindlemoor::data {
namespace {

using Record = UserData::SaveData;

TEST(DataUserDataLifecycle, PauseAndTheEndOfTheGameWriteThePendingSave) {
    testing::SaverTestEnvironment env;
    auto world = std::make_unique<brindlemoor::testing::TestWorld>();
    auto user = std::make_shared<UserData>(env.timers);
    SaverBase::WaitForPendingWork();  // the load runs on the worker, in real time, not in frames
    ASSERT_TRUE(world->RunUntil([&] { return user->Loaded(); }));
    world->Project().BindInstance(user);
    world->Engine().Scenes().CreateScene("Launch");
    world->Engine().CreateObject("Game").AddComponent<UserDataLifecycle>();

    user->Data()->gameplay->levelIndex = 2;  // a level completed; its save waits a second
    user->SaveDelayed();
    world->Engine().SetApplicationPaused(true);
    SaverBase::WaitForPendingWork();
    EXPECT_EQ(env.Writes(), 1) << "going to the background writes at once";
    world->Engine().SetApplicationPaused(false);

    user->Data()->gameplay->levelIndex = 3;
    user->SaveDelayed();
    world.reset();  // the game ends before the delayed save is due
    EXPECT_EQ(env.Writes(), 2);

    env.Restart("device-123");
    EXPECT_EQ(Saver<Record>::Load(env.SaveFile().string())->gameplay->levelIndex, 3);
}

}  // namespace
}  // namespace brindlemoor::data
