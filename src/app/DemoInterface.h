#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "app/DemoAdSdk.h"

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/rx/Subscription.h"
#include "platform/ui/UiRenderer.h"

namespace brindlemoor::engine {
class Engine;
class Scene;
}  // namespace brindlemoor::engine

namespace brindlemoor::host {
class FrameLoop;
}

namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::localization {
class Localization;
}

namespace brindlemoor::app {

// Counts the clicks of the button on its object and shows the count on a label, in the words of
// the player's language ("Clicks: {0}").
class DemoClickCounter : public engine::Component {
public:
    DemoClickCounter(engine::Handle<engine::Component> label, std::string format);

    int Clicks() const { return clicks; }

    void Awake() override;
    void OnDestroy() override { subscription.Dispose(); }

private:
    void Show();

    engine::Handle<engine::Component> label;
    std::string format;
    int clicks = 0;
    rx::Subscription subscription;
};

// The demo's interface over its world: a canvas with a button that counts its clicks on a label, a
// music toggle, a scroll list, a button that opens a pop-up offering a rewarded video, and the event
// system that lets presses reach them (and, where no element is hit, the world's colliders). It
// draws into the frame loop's render list for as long as it lives.
class DemoInterface {
public:
    // Screen points (logical pixels from the top left) of the elements, for tests that press them.
    static constexpr core::Vec2 ButtonCentre{540, 1720};
    static constexpr core::Vec2 ToggleCentre{150, 700};
    static constexpr core::Vec2 ListCentre{880, 960};
    static constexpr core::Vec2 VideoButtonCentre{830, 230};
    static constexpr core::Vec2 WatchButtonCentre{540, 980};
    static constexpr core::Vec2 CloseButtonCentre{540, 1150};
    static constexpr std::chrono::milliseconds AdAnswerDelay{600};
    static constexpr core::Color ButtonTop{1.0f, 0.62f, 0.38f, 1};
    static constexpr core::Color ButtonBottom{0.93f, 0.36f, 0.40f, 1};

    // `engine` is the one the frame loop runs, in the current runtime, whose project container
    // takes the views' signals; `texts` outlives the interface. The stand-in ad SDK answers after
    // `adAnswerDelay`.
    DemoInterface(host::FrameLoop& loop, engine::Engine& engine, const localization::Localization& texts,
                  std::chrono::milliseconds adAnswerDelay = AdAnswerDelay);

    // Builds the interface into `scene`, beside the world.
    void Build(engine::Scene& scene);

    DemoAdSdk& AdSdk() { return adSdk; }

private:
    void BuildButton(engine::GameObject& canvas);
    void BuildToggle(engine::GameObject& canvas);
    void BuildList(engine::GameObject& canvas);
    void BuildPopup(engine::Scene& scene, engine::GameObject& canvas);

    host::FrameLoop& loop;
    const localization::Localization& texts;
    ui::UiRenderer renderer;
    // Owned by the project container, which destroys every view before it goes.
    views::Signals& signals;
    DemoAdSdk adSdk;
};

}  // namespace brindlemoor::app
