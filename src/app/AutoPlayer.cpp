#include "app/AutoPlayer.h"

#include "platform/core/LogicalScreen.h"
#include "platform/di/Container.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputQueue.h"
#include "platform/render/CameraView.h"
#include "platform/tasks/Tasks.h"

namespace brindlemoor::app {
namespace {

constexpr std::int64_t Finger = 1;
constexpr double MidPourSeconds = 1.2;

}  // namespace

void AutoPlayer::Inject(di::Resolver& resolver) {
    levelManager = &resolver.Resolve<level::LevelManager>();
}

void AutoPlayer::Start() {
    Subscribe(levelManager->OnStepStarted(), [this](const level::LevelManager::Data&) {
        if (!pourStarted) {
            pourStarted = true;
            firstPourElapsed = 0;
        }
    });
    Subscribe(levelManager->OnLevelCompleted(), [this](const int&) { ++announced; });
    Run(Play());
}

void AutoPlayer::Update() {
    if (firstPourElapsed >= 0) {
        firstPourElapsed += GameObject().Engine().Time().deltaTime;
        if (firstPourElapsed >= MidPourSeconds) {
            ++firstPourFrames;
        }
    }
}

tasks::Task<> AutoPlayer::Tap(int bottle) {
    const engine::Camera* camera = GameObject().Engine().MainCamera();
    level::GlassUnit* glass = levelManager->GlassInstaces().at(static_cast<size_t>(bottle));
    const core::Vec2 at =
        render::CameraView::Of(*camera, core::LogicalScreenSize).WorldToScreen(glass->Transform().Position());
    input::InputEvent press;
    press.kind = input::InputEventKind::PointerDown;
    press.device = input::PointerDevice::Touch;
    press.pointerId = Finger;
    press.position = at;
    input.Push(press);
    co_await tasks::NextFrame();
    input::InputEvent release = press;
    release.kind = input::InputEventKind::PointerUp;
    input.Push(release);
    co_await tasks::DelayFrames(2);
}

tasks::Task<> AutoPlayer::Play() {
    for (int level = 0; level < levelsToPlay; ++level) {
        const int before = announced;
        co_await tasks::WaitUntil(
            [this] { return !levelManager->IsLoading() && !levelManager->GlassInstaces().empty(); });
        // Let the camera settle on the new board before aiming at it.
        co_await tasks::Delay(600);
        const std::vector<level::LevelManager::Data> steps = levelManager->AutocompleteSteps();
        for (const level::LevelManager::Data& step : steps) {
            co_await tasks::WaitUntil([this] { return levelManager->ActiveAnimationsCount().Value() == 0; });
            co_await Tap(step.fromBottleIndex);
            co_await tasks::Delay(300);  // the lift
            co_await Tap(step.toBottleIndex);
            co_await tasks::WaitUntil([this] { return levelManager->ActiveAnimationsCount().Value() == 0; });
        }
        co_await tasks::WaitUntil([this, before] { return announced > before; });
        ++completed;
    }
    finished = true;
}

}  // namespace brindlemoor::app
