/*
 * Plays the game by itself through the same input queue that touches use. Play() is a coroutine
 * that presses the menu buttons, waits for a board, fetches its solving steps and taps the two
 * bottles of each step. It moves on by polling the level manager and by counting completion
 * events, which Start subscribes to before the run begins. Update separately times the first pour
 * and counts the frames after its middle.
 */
#include "app/AutoPlayer.h"

#include "platform/core/LogicalScreen.h"
#include "platform/di/Container.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputQueue.h"
#include "platform/render/CameraView.h"
#include "platform/tasks/Tasks.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/views/SignalButton.h"
#include "platform/views/Signals.h"
#include "platform/views/View.h"

namespace brindlemoor::app {
namespace {

constexpr std::int64_t Finger = 1;
constexpr double MidPourSeconds = 1.2;

}  // namespace

void AutoPlayer::Inject(di::Resolver& resolver) {
    levelManager = &resolver.Resolve<level::LevelManager>();
    signals = &resolver.Resolve<views::Signals>();
}

void AutoPlayer::Start() {
    Subscribe(levelManager->OnStepStarted(), [this](const level::LevelManager::Data&) {
        // Only the first step of the whole run starts the clock; later steps leave it alone.
        if (!pourStarted) {
            pourStarted = true;
            firstPourElapsed = 0;
        }
    });
    Subscribe(levelManager->OnLevelCompleted(), [this](const int&) { ++announced; });
    Run(Play());
}

void AutoPlayer::Update() {
    // The clock runs only from 0 up, the value the first step sets. With frames of 0.1 seconds,
    // counting begins about 12 frames later, at 1.2 seconds.
    if (firstPourElapsed >= 0) {
        firstPourElapsed += GameObject().Engine().Time().deltaTime;
        if (firstPourElapsed >= MidPourSeconds) {
            ++firstPourFrames;
        }
    }
}

// Gives the point to press, or nothing while the view is hidden, the button is missing or
// something else covers its centre. Callers poll it until it has a value.
std::optional<core::Vec2> AutoPlayer::ButtonPoint(const char* viewCategory, const char* viewName,
                                                  const char* category, const char* name) const {
    const views::View* screen = signals->FindView(viewCategory, viewName);
    const ui::EventSystem* events = ui::EventSystem::Current();
    if (screen == nullptr || !screen->IsVisible() || events == nullptr) {
        return std::nullopt;
    }
    for (const views::SignalButton* button : GameObject().Engine().FindObjectsOfType<views::SignalButton>()) {
        const auto* rect = button->GetComponent<ui::RectTransform>();
        if (button->Category() != category || button->Name() != name || rect == nullptr) {
            continue;
        }
        const auto corners = rect->WorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre of the button.
        const core::Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        // Play: the launch picture covers it until it fades; a press there now would reach the picture.
        for (const engine::GameObject* hit = events->Raycast(centre); hit != nullptr;
             hit = hit->Transform().Parent() == nullptr ? nullptr
                                                        : &hit->Transform().Parent()->GameObject()) {
            // The ray may hit a child of the button, such as its label, so the walk goes up the
            // parents until it meets the button itself.
            if (hit == &button->GameObject()) {
                // Input positions count y from the other edge than the raycast does: on a screen
                // 1000 high, 200 becomes 800.
                return core::Vec2{centre.x, core::LogicalScreenSize.y - centre.y};
            }
        }
    }
    return std::nullopt;
}

// The bare pointers are kept across frames, so callers must pass strings that outlive the wait,
// such as literals.
tasks::Task<> AutoPlayer::TapButton(const char* viewCategory, const char* viewName, const char* category,
                                    const char* name) {
    co_await tasks::WaitUntil(
        [=, this] { return ButtonPoint(viewCategory, viewName, category, name).has_value(); });
    const core::Vec2 point = *ButtonPoint(viewCategory, viewName, category, name);
    co_await TapAt(point);
}

tasks::Task<> AutoPlayer::Tap(int bottle) {
    const engine::Camera* camera = GameObject().Engine().MainCamera();
    // at() throws std::out_of_range for an index without a bottle.
    level::GlassUnit* glass = levelManager->GlassInstaces().at(static_cast<size_t>(bottle));
    const core::Vec2 at =
        render::CameraView::Of(*camera, core::LogicalScreenSize).WorldToScreen(glass->Transform().Position());
    co_await TapAt(at);
}

// Expects a point in input coordinates, as ButtonPoint returns it.
tasks::Task<> AutoPlayer::TapAt(core::Vec2 at) {
    input::InputEvent press;
    press.kind = input::InputEventKind::PointerDown;
    press.device = input::PointerDevice::Touch;
    press.pointerId = Finger;
    press.position = at;
    input.Push(press);
    // Press and release go into different frames, so the game sees the finger down for a frame.
    co_await tasks::NextFrame();
    // Copied from the press so that pointer, device and position match and the two form one tap.
    input::InputEvent release = press;
    release.kind = input::InputEventKind::PointerUp;
    input.Push(release);
    co_await tasks::DelayFrames(2);
}

tasks::Task<> AutoPlayer::Play() {
    if (startWithPlay) {
        co_await TapButton("Screen", "Main", "Main", "Play");
    }
    for (int level = 0; level < levelsToPlay; ++level) {
        // Taken before any pour: the last one may announce the completion before the wait at the
        // end of the loop begins, and a count taken then would wait forever.
        const int before = announced;
        // The first level has no completed screen before it, so "Next" is pressed only from the
        // second on.
        if (level > 0) {
            co_await TapButton("Screen", "GameCompleted", "GameCompleted", "Next");
        }
        // A completed board stays until the next one is built.
        co_await tasks::WaitUntil([this] {
            return !levelManager->IsLoading() && !levelManager->IsCompleting() &&
                   !levelManager->GlassInstaces().empty();
        });
        // Let the camera settle on the new board before aiming at it.
        co_await tasks::Delay(600);
        // A copy of the whole solution, fetched once per board, so the loop doesn't depend on the
        // level manager's state changing as bottles are poured.
        const std::vector<level::LevelManager::Data> steps = levelManager->AutocompleteSteps();
        for (const level::LevelManager::Data& step : steps) {
            co_await tasks::WaitUntil([this] { return levelManager->ActiveAnimationsCount().Value() == 0; });
            co_await Tap(step.fromBottleIndex);
            co_await tasks::Delay(300);  // the lift
            co_await Tap(step.toBottleIndex);
            // Also covers the last step, after which no further tap would wait for the pour to
            // end.
            co_await tasks::WaitUntil([this] { return levelManager->ActiveAnimationsCount().Value() == 0; });
        }
        co_await tasks::WaitUntil([this, before] { return announced > before; });
        ++completed;
    }
    // Reached at once when levelsToPlay is 0, apart from the optional press of Play.
    finished = true;
}

}  // namespace brindlemoor::app
