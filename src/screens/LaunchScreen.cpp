/*
 * Runs the launch as one coroutine, Sequence, which Start sets going. It checks the settings,
 * starts the loads with activation held back, activates them in list order, waits for them all,
 * fires the hide callback and unloads its own scene. Problem and FailedLoad return a message when
 * something is wrong; Sequence passes it to Fail and ends there. Progress is written to a shared
 * status object, which outlives the screen for whoever holds it.
 */
#include "screens/LaunchScreen.h"

#include <set>

#include "kit/DebugFormat.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tasks/Tasks.h"
#include "platform/ui/EventSystem.h"

namespace brindlemoor::screens {
namespace {

// A load held back from activation has finished loading here.
constexpr float LoadedProgress = 0.9f;

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

}  // namespace

void LaunchScreen::Hide() {
    if (onHide) {
        onHide();
    }
}

void LaunchScreen::Start() {
    Run(Sequence());
}

std::optional<std::string> LaunchScreen::Problem() const {
    // Comes first: when the list could not be read, the checks below would report a consequence,
    // such as an empty list, instead of the cause.
    if (configurationError) {
        return *configurationError;
    }
    const std::pair<const char*, int> delays[] = {
        {"delayStart_ms", settings.delayStart_ms},
        {"delayBeforeActivation_ms", settings.delayBeforeActivation_ms},
        {"delayEnd_ms", settings.delayEnd_ms}};
    for (const auto& [field, value] : delays) {
        if (value < 0) {
            return std::string("The launch's ") + field + " is negative (" + std::to_string(value) + ")";
        }
    }
    if (settings.scenesToLoad.empty()) {
        return std::string("The scene list is empty: there is nothing to launch");
    }
    const engine::SceneManager& scenes = GameObject().Engine().Scenes();
    std::set<std::string> named;
    for (const SceneLoadingData& entry : settings.scenesToLoad) {
        if (!scenes.IsRegistered(entry.name)) {
            return "The scene list names " + Quoted(entry.name) + ", which is not a scene of the game";
        }
        // The insert reports false for a name already in the set. Names must be unique because
        // Sequence finds loaded scenes by name.
        if (!named.insert(entry.name).second) {
            return "The scene list names " + Quoted(entry.name) + " twice";
        }
        if (entry.extraDelay_ms < 0 || entry.extraDelay_frames < 0) {
            return "The scene list gives " + Quoted(entry.name) + " a negative extra delay";
        }
    }
    return std::nullopt;
}

std::optional<std::string> LaunchScreen::FailedLoad(const std::vector<Loading>& loads) const {
    for (const Loading& load : loads) {
        if (load.operation->Failed()) {
            // A held-back load would block the ones behind it for ever.
            for (const Loading& other : loads) {
                // Cancels the whole list, not just the failed load, so the caller has to end the
                // launch after a message from here.
                other.operation->Cancel();
            }
            return "The scene " + Quoted(load.entry.name) +
                   " could not be loaded: " + load.operation->Error();
        }
    }
    return std::nullopt;
}

void LaunchScreen::Fail(const std::string& error) {
    status->phase = Phase::Failed;
    status->error = error;
    kit::DebugFormat::LogError<LaunchScreen>(this, error);
    if (ui::Text* text = messageText.Get()) {
        text->SetValue(error);
    }
}

tasks::Task<> LaunchScreen::Sequence() {
    engine::Engine& engine = GameObject().Engine();
    engine::SceneManager& scenes = engine.Scenes();
    // Camera and event system belong to the launch so far; without this, unloading its scene could
    // take them along. It is done before the settings are checked, so it holds for a failed launch
    // too.
    if (engine::Camera* camera = engine.MainCamera()) {
        scenes.DontDestroyOnLoad(camera->GameObject());
    }
    if (ui::EventSystem* events = ui::EventSystem::Current()) {
        scenes.DontDestroyOnLoad(events->GameObject());
    }
    // Remembered now, because activating an entry with makeActive changes which scene is active,
    // and the end of the launch must unload this one.
    engine::Scene* launchScene = scenes.ActiveScene();
    if (const std::optional<std::string> problem = Problem()) {
        Fail(*problem);
        co_return;
    }

    co_await tasks::NextFrame();
    co_await tasks::NextFrame();
    co_await tasks::Delay(settings.delayStart_ms);
    co_await tasks::NextFrame();

    status->phase = Phase::Loading;
    std::vector<Loading> loads;
    for (const SceneLoadingData& entry : settings.scenesToLoad) {
        if (scenes.GetSceneByName(entry.name) != nullptr) {
            continue;
        }
        std::shared_ptr<engine::SceneOperation> operation =
            scenes.LoadSceneAsync(entry.name, entry.parameters);
        // Holds the scene back so that none of them appears before all have been started. A load
        // held back stops short of done, which is why the wait below tests for LoadedProgress.
        operation->SetAllowSceneActivation(false);
        loads.push_back({operation, entry});
        if (entry.wait) {
            const engine::SceneOperation& loading = *operation;
            // IsDone is tested as well so that an operation that ends without reaching 0.9 does
            // not stall the launch. The condition only borrows the operation; the shared pointer
            // in this coroutine's frame keeps it alive across the wait.
            co_await tasks::WaitUntil(
                [&loading] { return loading.Progress() >= LoadedProgress || loading.IsDone(); });
        }
        if (entry.extraDelay_ms >= 1) {
            co_await tasks::Delay(entry.extraDelay_ms);
        }
        if (entry.extraDelay_frames >= 1) {
            co_await tasks::DelayFrames(entry.extraDelay_frames);
        }
        // Looks at every load started so far, so the failure of an entry that is not waited for
        // can still be noticed on the pass of a later one.
        if (const std::optional<std::string> failed = FailedLoad(loads)) {
            Fail(*failed);
            co_return;
        }
    }

    co_await tasks::NextFrame();
    co_await tasks::Delay(settings.delayBeforeActivation_ms);
    co_await tasks::NextFrame();

    status->phase = Phase::Activating;
    for (const Loading& load : loads) {
        load.operation->SetAllowSceneActivation(true);
        if (load.entry.makeActive) {
            const engine::SceneOperation& loading = *load.operation;
            // A scene can become the active one only after it has finished loading, so the launch
            // waits here before the next entry is released. Entries without makeActive are
            // released without a wait.
            co_await tasks::WaitUntil([&loading] { return loading.IsDone(); });
            if (engine::Scene* scene = scenes.GetSceneByName(load.entry.name)) {
                scenes.SetActiveScene(*scene);
            }
        }
    }
    // A scene that fails to activate keeps the launch screen up with the reason, rather than
    // hiding it over a game that is not there.
    const std::vector<Loading>& all = loads;
    co_await tasks::WaitUntil([&all] {
        for (const Loading& load : all) {
            if (!load.operation->IsDone()) {
                return false;
            }
        }
        return true;
    });
    if (const std::optional<std::string> failed = FailedLoad(loads)) {
        Fail(*failed);
        co_return;
    }

    status->phase = Phase::Hiding;
    // The callback may only begin a fade; delayEnd_ms, 500 by default, gives it time to play
    // before the scene is unloaded.
    Hide();

    co_await tasks::NextFrame();
    co_await tasks::Delay(settings.delayEnd_ms);
    co_await tasks::NextFrame();

    // The unload destroys this screen with its scene, ending this task; the manager's pending
    // request tells the rest.
    status->phase = Phase::Done;
    // Unloads the remembered scene only if this screen still lives in it; the pointers are
    // compared, and the old one is not followed unless they match.
    if (launchScene != nullptr && launchScene == &GameObject().Scene()) {
        const std::shared_ptr<engine::SceneOperation> unloading = scenes.UnloadSceneAsync(*launchScene);
        const engine::SceneOperation& operation = *unloading;
        co_await tasks::WaitUntil([&operation] { return operation.IsDone(); });
    }
}

}  // namespace brindlemoor::screens
