/*
 * Builds a playable level on a test world and tears it down again. SetUp makes the platform
 * services first, then the world, then the player's record, and loads the scene once that record
 * is ready. Tests drive the board through StartLevel and Tap, and let time pass through RunUntil,
 * which steps frames and drains the workers between them. The raw pointers set while the scene is
 * built borrow its components, so they are of use only until TearDown resets the world.
 */
#include "level/LevelPlayFixture.h"

#include "data/saver/SaverBase.h"
#include "level/CameraInstaller.h"
#include "level/ColorSortInstaller.h"
#include "level/GlassTemplate.h"
#include "level/LevelContent.h"
#include "platform/core/LogicalScreen.h"
#include "platform/core/ThreadPool.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/Physics2DRaycaster.h"
#include "platform/services/Assets.h"
#include "platform/services/Device.h"
#include "platform/ui/EventSystem.h"

namespace brindlemoor::level::testing {

void LevelPlayFixture::SetUp() {
    // Process id and test name together keep test processes running side by side out of each
    // other's saves.
    scratch = std::filesystem::temp_directory_path() /
              ("brindlemoor-level-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(scratch);
    platform.emplace(services::PlatformServices{
        std::make_shared<services::FileAssets>(BRINDLEMOOR_ASSETS_DIR),
        std::make_shared<services::FakeDevice>("level-tests", scratch), nullptr, nullptr});
    world = std::make_unique<brindlemoor::testing::TestWorld>();
    userData = std::make_shared<data::UserData>(world->Timers());
    // Loading takes frames, so the world must exist by now; the scene is built only after the
    // record is in.
    ASSERT_TRUE(RunUntil([this] { return userData->Loaded(); }));
    world->Project().BindInstance(userData);
    world->Project().BindInstance(signals);
    world->Project().BindInstance(std::make_shared<puzzle::LevelsData>(
        LoadLevelsData(std::filesystem::path(BRINDLEMOOR_ASSETS_DIR) / "levels.json")));
    // Read before the scene is loaded, because the callback below hands it to the manager.
    palette = LoadPalette(std::filesystem::path(BRINDLEMOOR_ASSETS_DIR) / "palette.json");

    world->LoadScene("Game", [this](engine::Scene& scene) {
        auto& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.Transform().SetPosition({0, 0, -10});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.SetMain(true);
        camera.SetOrthographicSize(20);
        camera.SetAspect(core::LogicalScreenSize.x / core::LogicalScreenSize.y);
        cameraObject.AddComponent<physics2d::Physics2DRaycaster>();
        zoomer = &cameraObject.AddComponent<CameraOrthoZoomer>();
        cameraObject.AddComponent<CameraInstaller>().SetCameraOrthoZoomer(*zoomer);

        auto& board = scene.CreateObject("Level");
        manager = &board.AddComponent<LevelManager>();
        manager->SetColorsPalette(palette);
        manager->SetGlassRoot(board.AddChild("Glasses").Transform());
        auto& pointer = board.AddChild("Hint Pointer");
        hintPointer = &pointer.AddComponent<render::SpriteRenderer>();
        pointer.SetActive(false);
        manager->SetHintPointer(*hintPointer);
        auto& installer = board.AddComponent<ColorSortInstaller>();
        installer.SetGlassUnitPrefabs(GlassTemplates());
        installer.SetLevelManager(*manager);
        scene.CreateObject("EventSystem").AddComponent<ui::EventSystem>(input);
        // Comes last, so an override can already use manager, zoomer and hintPointer.
        AddToScene(scene);
    });
}

void LevelPlayFixture::TearDown() {
    // Order matters: subscriptions go while the world they listen to still stands, and pending
    // saves finish before the platform and the scratch folder disappear under them.
    subscriptions.clear();
    world.reset();
    userData.reset();
    data::SaverBase::WaitForPendingWork();
    data::SaverBase::Reset();
    platform.reset();
    std::filesystem::remove_all(scratch);
}

bool LevelPlayFixture::RunUntil(const std::function<bool()>& condition) {
    // The bound turns a condition that never comes true into a failed test instead of a hang. A
    // condition that already holds returns before any frame, leaving the clock untouched.
    for (int frame = 0; frame < 20000; ++frame) {
        if (condition()) {
            return true;
        }
        world->RunFrame();
        // Generation and hints run on the pool, saves on the saver's worker: wait for them, so the
        // frames never race a loaded machine.
        core::ThreadPool::Shared().WaitIdle();
        data::SaverBase::WaitForPendingWork();
    }
    // One more look, for a condition met by the very last frame.
    return condition();
}

void LevelPlayFixture::StartLevel(int number) {
    auto start = manager->StartLevel(number);
    ASSERT_TRUE(RunUntil([&] { return start.IsDone(); }));
    // Being done only means the start has ended; the result tells whether it succeeded.
    ASSERT_TRUE(start.Result());
}

void LevelPlayFixture::Tap(int index) {
    Glass(index).GetComponent<ui::Button>()->Press();
}

std::vector<std::vector<puzzle::ColorUnit>> LevelPlayFixture::Layout() const {
    // Keeps just the colors of each bottle, in the manager's order, so two layouts compare equal
    // by content alone.
    std::vector<std::vector<puzzle::ColorUnit>> layout;
    for (const puzzle::GlassDataUnit& glass : manager->InstancesToData()) {
        layout.push_back(glass.colors);
    }
    return layout;
}

bool LevelPlayFixture::ButtonsInteractable() const {
    return manager->ActiveAnimationsCount().Value() == 0;
}

}  // namespace brindlemoor::level::testing
