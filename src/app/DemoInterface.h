#pragma once

#include <string>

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
// music toggle and a scroll list, and the event system that lets presses reach them (and, where no
// element is hit, the world's colliders). It draws into the frame loop's render list for as long as
// it lives.
class DemoInterface {
public:
    // Screen points (logical pixels from the top left) of the elements, for tests that press them.
    static constexpr core::Vec2 ButtonCentre{540, 1720};
    static constexpr core::Vec2 ToggleCentre{150, 700};
    static constexpr core::Vec2 ListCentre{880, 960};
    static constexpr core::Color ButtonTop{1.0f, 0.62f, 0.38f, 1};
    static constexpr core::Color ButtonBottom{0.93f, 0.36f, 0.40f, 1};

    // `engine` is the one the frame loop runs; `texts` outlives the interface.
    DemoInterface(host::FrameLoop& loop, engine::Engine& engine, const localization::Localization& texts);

    // Builds the interface into `scene`, beside the world.
    void Build(engine::Scene& scene);

private:
    void BuildButton(engine::GameObject& canvas);
    void BuildToggle(engine::GameObject& canvas);
    void BuildList(engine::GameObject& canvas);

    host::FrameLoop& loop;
    const localization::Localization& texts;
    ui::UiRenderer renderer;
};

}  // namespace brindlemoor::app
