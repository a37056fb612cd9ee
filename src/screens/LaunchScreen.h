#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/BaseScenelet.h"
#include "platform/engine/Handle.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Text.h"

namespace brindlemoor::screens {

// The launch scene's screen: it loads the game's other scenes behind the launch picture, activates
// them, fires `onHide` (the scene fades the picture out) and unloads the launch scene. The main
// camera and the event system survive into the loaded scenes. Every wait resumes in the update
// phase; the millisecond waits count game time. A scene list that cannot work (empty, naming an
// unknown scene or one twice, a negative delay) or a scene whose load fails stops the launch with
// an error line and the message on the screen, which then stays.
class LaunchScreen : public kit::BaseScenelet {
public:
    struct SceneLoadingData {
        std::string name;
        bool wait = false;        // the next load starts once this one has loaded (progress 0.9)
        bool makeActive = false;  // the active scene once activated
        int extraDelay_ms = 0;    // after starting this load; ignored below 1
        int extraDelay_frames = 0;
        engine::LoadSceneMode parameters = engine::LoadSceneMode::Additive;
    };

    struct Settings {
        int delayStart_ms = 500;
        int delayBeforeActivation_ms = 500;
        int delayEnd_ms = 500;
        std::vector<SceneLoadingData> scenesToLoad;
    };

    // Done once the launch scene's unload is asked for: the scene manager tells when it is gone.
    enum class Phase { Waiting, Loading, Activating, Hiding, Done, Failed };

    // Where the launch is, readable after the launch screen has gone with its scene.
    struct Status {
        Phase phase = Phase::Waiting;
        std::string error;  // why it failed

        bool IsRunning() const { return phase != Phase::Done && phase != Phase::Failed; }
    };

    void SetSettings(Settings value) { settings = std::move(value); }
    // The label that shows why the launch stopped.
    void SetMessageText(ui::Text& text) { messageText = engine::HandleOf(text); }
    // The scene list could not be read: the launch stops at its start with this error.
    void SetConfigurationError(std::string error) { configurationError = std::move(error); }
    std::shared_ptr<const Status> GetStatus() const { return status; }

    // Fires `onHide`.
    void Hide();

    // Fired when the launch screen is to disappear; may be empty.
    std::function<void()> onHide;

    void Start() override;

private:
    struct Loading {
        std::shared_ptr<engine::SceneOperation> operation;
        SceneLoadingData entry;
    };

    tasks::Task<> Sequence();
    // Why the settings cannot launch the game, if they cannot.
    std::optional<std::string> Problem() const;
    // The first load that failed, if any; the loads not done are then dropped.
    std::optional<std::string> FailedLoad(const std::vector<Loading>& loads) const;
    void Fail(const std::string& error);

    Settings settings;
    engine::Handle<ui::Text> messageText;
    std::optional<std::string> configurationError;
    std::shared_ptr<Status> status = std::make_shared<Status>();
};

}  // namespace brindlemoor::screens
