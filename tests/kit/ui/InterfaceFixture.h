#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputQueue.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::kit::testing {

// A scene with a canvas and an event system that reads a queue, and clicks of the left mouse
// button pushed through that queue, as the host would.
class InterfaceFixture {
public:
    InterfaceFixture() {
        world.Engine().Scenes().CreateScene("Test");
        canvas = &world.Engine().CreateObject("Canvas").AddComponent<ui::Canvas>();
        events = &world.Engine().CreateObject("EventSystem").AddComponent<ui::EventSystem>(queue);
    }

    // An image of `size` centred at `centre` (interface points, y up), under `parent` or the canvas.
    engine::GameObject& Element(const std::string& name, core::Vec2 centre, core::Vec2 size,
                                engine::GameObject* parent = nullptr) {
        auto& object = (parent != nullptr ? *parent : canvas->GameObject()).AddChild(name);
        auto& rect = object.AddComponent<ui::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(centre);
        object.AddComponent<ui::Image>();
        return object;
    }

    // A press and release of the left mouse button at `at` (interface points), taken in by the next
    // frame, which it runs.
    void Click(core::Vec2 at) {
        for (auto kind : {input::InputEventKind::PointerDown, input::InputEventKind::PointerUp}) {
            input::InputEvent event;
            event.kind = kind;
            event.device = input::PointerDevice::Mouse;
            event.button = input::LeftMouseButton;
            event.position = {at.x, 1920 - at.y};  // the queue counts from the top
            queue.Push(event);
        }
        Frame();
    }

    void Frame() {
        queue.BeginFrame();
        world.RunFrame();
    }

    brindlemoor::testing::TestWorld world;
    input::InputQueue queue;
    ui::Canvas* canvas = nullptr;
    ui::EventSystem* events = nullptr;
};

}  // namespace brindlemoor::kit::testing
