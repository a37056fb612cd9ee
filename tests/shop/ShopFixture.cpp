/*
 * Sets up and takes down the world the shop tests run in, and lets them drive the shop and look at
 * its cards. SetUp prepares the platform and the project bindings but no scene. StartWith saves a
 * record through a UserData of its own and then goes on through StartScene, which loads the
 * record, binds it and loads the scene. The lookups search the active scene by object name, so
 * they need a scene to be loaded first.
 */
#include "ShopFixture.h"

#include <unistd.h>

#include "data/saver/SaverBase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/Locales.h"
#include "platform/localization/Localization.h"
#include "platform/services/Assets.h"
#include "platform/services/Device.h"
#include "platform/services/Random.h"
#include "platform/ui/EventSystem.h"
#include "platform/views/View.h"
#include "shop/ShopScreen.h"

namespace brindlemoor::shop::testing {
namespace {

// Depth first, with the object itself tested before its children; among objects of the same name
// the first on that path wins.
engine::GameObject* FindIn(engine::Transform& at, const std::string& name) {
    if (at.GameObject().Name() == name) {
        return &at.GameObject();
    }
    for (int index = 0; index < at.ChildCount(); ++index) {
        if (engine::GameObject* found = FindIn(at.Child(index), name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void ShopFixture::SetUp() {
    // The process id and the test name keep tests that run at the same time in separate processes
    // out of each other's folder.
    scratch = std::filesystem::temp_directory_path() /
              ("brindlemoor-shop-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown may have left a folder of the same name, and its saved
    // record would be loaded as this test's.
    std::filesystem::remove_all(scratch);
    platform.emplace(
        services::PlatformServices{std::make_shared<services::FileAssets>(BRINDLEMOOR_ASSETS_DIR),
                                   std::make_shared<services::FakeDevice>("shop-tests", scratch),
                                   std::make_shared<services::DefaultRandom>(11u), nullptr});
    world = std::make_unique<brindlemoor::testing::TestWorld>();
    world->Project().BindInstance(signals);
    world->Project().BindInstance(std::make_shared<localization::Localization>(
        std::make_shared<services::FileAssets>(BRINDLEMOOR_ASSETS_DIR), localization::FixedLocales({"en"})));
}

void ShopFixture::TearDown() {
    // The order matters: the world and the record go first, then the saves still under way are
    // waited for, and only then do the platform and the folder they write to go.
    world.reset();
    userData.reset();
    data::SaverBase::WaitForPendingWork();
    data::SaverBase::Reset();
    platform.reset();
    std::filesystem::remove_all(scratch);
}

void ShopFixture::StartWith(int coins, std::vector<std::int32_t> unlockedSkins, int skinIndex,
                            int backgroundIndex) {
    {
        // This writer lives only in this block, so it is gone before StartScene makes the UserData
        // that the shop uses.
        data::UserData writer(world->Timers());
        ASSERT_TRUE(RunUntil([&] { return writer.Loaded(); }));
        writer.Data()->coins = coins;
        *writer.Data()->unlockedSkinIndexes = std::move(unlockedSkins);
        writer.Data()->gameplay->currentSkinIndex = skinIndex;
        writer.Data()->gameplay->currentBackgroundIndex = backgroundIndex;
        writer.SaveDelayed();
        // No frames run after SaveDelayed, so the test relies on OnQuit for the save instead of
        // waiting out the delay.
        ASSERT_TRUE(writer.OnQuit());
    }
    StartScene([this](engine::Scene& scene) { shop = &BuildShopScreen(scene, *signals); });
}

void ShopFixture::StartScene(const std::function<void(engine::Scene&)>& build) {
    // The record is loaded and bound before the scene, so that what the builder creates can
    // already find it in the project.
    userData = std::make_shared<data::UserData>(world->Timers());
    ASSERT_TRUE(RunUntil([this] { return userData->Loaded(); }));
    world->Project().BindInstance(userData);
    world->LoadScene("Meta", [this, build](engine::Scene& scene) {
        build(scene);
        scene.CreateObject("EventSystem").AddComponent<ui::EventSystem>(input);
    });
    world->RunFrames(2);  // the shop starts, and a frame later switches its backgrounds tab on
}

std::shared_ptr<data::UserData::SaveData> ShopFixture::Saved() {
    world->AdvanceMilliseconds(1500);  // a delayed save is written about a second after it was asked for
    data::SaverBase::WaitForPendingWork();
    // A second UserData reads the file, so a change that was made in memory but not saved does not
    // show up here.
    data::UserData reader(world->Timers());
    // EXPECT and not ASSERT, because ASSERT returns without a value and this method has to return
    // one.
    EXPECT_TRUE(RunUntil([&] { return reader.Loaded(); }));
    return reader.Data();
}

// The condition is tested before each frame, so one that already holds costs no frame, and once
// more after the 500th. Waiting for pending work on each turn keeps the number of frames from
// depending on how fast the background work runs.
bool ShopFixture::RunUntil(const std::function<bool()>& condition) {
    for (int frame = 0; frame < 500; ++frame) {
        if (condition()) {
            return true;
        }
        data::SaverBase::WaitForPendingWork();
        world->RunFrame();
    }
    return condition();
}

void ShopFixture::ShowShop() {
    ASSERT_TRUE(signals->Command("Screen", "Shop", views::ViewCommand::Show));
    world->AdvanceMilliseconds(300);
}

void ShopFixture::Press(const std::string& category, const std::string& name, const std::string& objectName) {
    engine::Handle<engine::GameObject> button;
    // Without an object name the signal carries an empty handle. With one, Find throws when the
    // scene has no such object.
    if (!objectName.empty()) {
        button = Find(objectName).Handle();
    }
    signals->PublishButton({category, name, button});
}

engine::GameObject& ShopFixture::Find(const std::string& name) const {
    for (engine::GameObject* root : world->Engine().Scenes().ActiveScene()->RootObjects()) {
        if (engine::GameObject* found = FindIn(root->Transform(), name)) {
            return *found;
        }
    }
    // Throwing lets callers use the reference without a null check; an unknown name ends the test
    // as a failure.
    throw std::runtime_error("no object named " + name);
}

const std::vector<std::string>& ShopFixture::Triggers(const std::string& name) const {
    return Find(name).GetComponent<engine::Animator>()->TriggerHistory();
}

bool ShopFixture::MarkShown(const std::string& name) const {
    // A card without a "Selected" child counts as unmarked. A mark that is still growing, say at
    // scale 0.5, does not count as shown either.
    engine::GameObject* mark = Find(name).Transform().FindChild("Selected") == nullptr
                                   ? nullptr
                                   : &Find(name).Transform().FindChild("Selected")->GameObject();
    return mark != nullptr && mark->ActiveSelf() && mark->Transform().LocalScale().x > 0.99f;
}

bool ShopFixture::FaceShown(const std::string& name) const {
    const engine::Transform& card = Find(name).Transform();
    // Both sides are tested, so a card in the middle of its flip, with the face at 0.5, does not
    // count as turned.
    return card.FindChild("Face")->LocalScale().x > 0.99f && card.FindChild("Back")->LocalScale().x < 0.01f;
}

}  // namespace brindlemoor::shop::testing
