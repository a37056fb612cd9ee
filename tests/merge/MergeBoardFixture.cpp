#include "merge/MergeBoardFixture.h"

#include <unistd.h>
#include <algorithm>

#include "data/saver/SaverBase.h"
#include "level/GlassSkin.h"
#include "merge/MergeBoard.h"
#include "merge/MergeUnitTemplates.h"
#include "platform/core/LogicalScreen.h"
#include "platform/core/ThreadPool.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/Physics2DRaycaster.h"
#include "platform/render/CameraView.h"
#include "platform/services/Assets.h"
#include "platform/services/Device.h"
#include "platform/services/Random.h"
#include "platform/tasks/Tasks.h"
#include "platform/ui/EventSystem.h"

namespace brindlemoor::merge::testing {
namespace {

constexpr int DragSteps = 6;

}  // namespace

void MergeBoardFixture::SetUp() {
    scratch = std::filesystem::temp_directory_path() /
              ("brindlemoor-merge-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(scratch);
    platform.emplace(
        services::PlatformServices{std::make_shared<services::FileAssets>(BRINDLEMOOR_ASSETS_DIR),
                                   std::make_shared<services::FakeDevice>("merge-tests", scratch),
                                   std::make_shared<services::DefaultRandom>(7u), nullptr});
    world = std::make_unique<brindlemoor::testing::TestWorld>();
}

void MergeBoardFixture::TearDown() {
    world.reset();
    userData.reset();
    parkedLoad.reset();
    data::SaverBase::WaitForPendingWork();
    data::SaverBase::Reset();
    platform.reset();
    std::filesystem::remove_all(scratch);
}

void MergeBoardFixture::StartWith(const std::vector<MergeSlotData>& bottles,
                                  std::vector<std::int32_t> unlocked, int mergeTimes) {
    {
        data::UserData writer(world->Timers());
        ASSERT_TRUE(RunUntil([&] { return writer.Loaded(); }));
        *writer.Data()->mergeSlots = bottles;
        *writer.Data()->unlockedSkinIndexes = std::move(unlocked);
        writer.Data()->mergeTimes = mergeTimes;
        writer.SaveDelayed();
        ASSERT_TRUE(writer.OnQuit());
    }
    userData = std::make_shared<data::UserData>(world->Timers());
    ASSERT_TRUE(RunUntil([this] { return userData->Loaded(); }));
    LoadScene();
}

void MergeBoardFixture::Restart() {
    world->RunFrames(2);  // the saves asked for are handed to the worker
    ASSERT_TRUE(userData->OnQuit());
    board = nullptr;
    userData.reset();
    world.reset();
    data::SaverBase::WaitForPendingWork();
    world = std::make_unique<brindlemoor::testing::TestWorld>();
    userData = std::make_shared<data::UserData>(world->Timers());
    ASSERT_TRUE(RunUntil([this] { return userData->Loaded(); }));
    LoadScene();
}

void MergeBoardFixture::StartBeforeTheRecordLoads() {
    // The load completes at a Tick of the scheduler current when it began: this one never ticks.
    parkedLoad.emplace();
    {
        tasks::TaskScheduler::ScopedCurrent current(*parkedLoad);
        userData = std::make_shared<data::UserData>(world->Timers());
    }
    LoadScene();
}

void MergeBoardFixture::LoadScene() {
    world->Project().BindInstance(userData);
    world->LoadScene("Meta", [this](engine::Scene& scene) {
        auto& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.Transform().SetPosition({0, 0, -10});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.SetMain(true);
        camera.SetOrthographicSize(13);
        camera.SetAspect(core::LogicalScreenSize.x / core::LogicalScreenSize.y);
        cameraObject.AddComponent<physics2d::Physics2DRaycaster>();
        board = &BuildMergeBoard(scene);
        scene.CreateObject("EventSystem").AddComponent<ui::EventSystem>(input);
        AddToScene(scene, cameraObject);
    });
    world->RunFrame();  // the board starts and, with the record loaded, fills itself
}

void MergeBoardFixture::AddToScene(engine::Scene&, engine::GameObject&) {}

std::shared_ptr<data::UserData::SaveData> MergeBoardFixture::Saved() {
    world->RunFrames(2);  // the saves asked for are encoded at the next Tick
    data::SaverBase::WaitForPendingWork();
    data::UserData reader(world->Timers());
    EXPECT_TRUE(RunUntil([&] { return reader.Loaded(); }));
    return reader.Data();
}

bool MergeBoardFixture::RunUntil(const std::function<bool()>& condition) {
    for (int frame = 0; frame < 500; ++frame) {
        if (condition()) {
            return true;
        }
        data::SaverBase::WaitForPendingWork();  // the record's reads and writes run on a worker
        world->RunFrame();
    }
    return condition();
}

void MergeBoardFixture::Pointer(input::InputEventKind kind, core::Vec3 at) {
    input::InputEvent event;
    event.kind = kind;
    event.device = input::PointerDevice::Touch;
    event.pointerId = 2;
    event.position =
        render::CameraView::Of(*world->Engine().MainCamera(), core::LogicalScreenSize).WorldToScreen(at);
    input.Push(event);
    input.BeginFrame();
    world->RunFrame();
}

void MergeBoardFixture::Grab(int from, int to) {
    const std::vector<core::Vec3> slots = board->SlotPositions();
    const core::Vec3 start = slots.at(static_cast<size_t>(from));
    const core::Vec3 end = slots.at(static_cast<size_t>(to));
    Pointer(input::InputEventKind::PointerDown, start);
    for (int step = 1; step <= DragSteps; ++step) {
        Pointer(input::InputEventKind::PointerMove,
                start + (end - start) * (static_cast<float>(step) / DragSteps));
    }
}

void MergeBoardFixture::Release(int to) {
    Pointer(input::InputEventKind::PointerUp, board->SlotPositions().at(static_cast<size_t>(to)));
}

void MergeBoardFixture::Drag(int from, int to) {
    Grab(from, to);
    Release(to);
}

MergeUnit* MergeBoardFixture::UnitAt(int slot) const {
    for (MergeUnit* unit : board->MergeUnits()) {
        if (unit->SaveData().positionIndex == slot) {
            return unit;
        }
    }
    return nullptr;
}

std::vector<int> MergeBoardFixture::Board() const {
    std::vector<int> levels(MergeManager::maxSkins, -1);
    for (const MergeUnit* unit : board->MergeUnits()) {
        levels[static_cast<size_t>(unit->SaveData().positionIndex)] = unit->SaveData().level;
    }
    return levels;
}

std::vector<std::pair<int, int>> MergeBoardFixture::RecordByPosition(
    const data::UserData::SaveData& record) const {
    std::vector<std::pair<int, int>> entries;
    for (const MergeSlotData& entry : *record.mergeSlots) {
        entries.emplace_back(entry.positionIndex, entry.level);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace brindlemoor::merge::testing
