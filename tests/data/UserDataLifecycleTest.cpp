#include "data/UserDataLifecycle.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/SaverTestEnvironment.h"
#include "data/saver/SaverBase.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/ScratchFolder.h"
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

// A preference whose write failed stays in memory; pausing and ending the game give it another try.
TEST(DataUserDataLifecycle, PauseAndTheEndOfTheGameWriteThePreferences) {
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "pause");
        testing::SaverTestEnvironment env;
        auto world = std::make_unique<brindlemoor::testing::TestWorld>();
        auto user = std::make_shared<UserData>(env.timers);
        world->Project().BindInstance(user);
        world->Engine().Scenes().CreateScene("Launch");
        world->Engine().CreateObject("Game").AddComponent<UserDataLifecycle>();

        env.files.Fail(brindlemoor::testing::FaultyFileCalls::Call::Rename, prefs::Preferences::FileName,
                       ENOSPC);
        prefs::Preferences::Current().SetFloat("save_volumeMusic1", 0.5f);
        env.files.Heal();
        if (quit) {
            world.reset();
        } else {
            world->Engine().SetApplicationPaused(true);
        }
        const auto file = env.Root() / prefs::Preferences::FileName;
        EXPECT_NE(brindlemoor::testing::ReadText(file).find("save_volumeMusic1"), std::string::npos);
    }
}

}  // namespace
}  // namespace brindlemoor::data
