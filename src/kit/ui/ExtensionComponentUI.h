#pragma once

namespace brindlemoor::engine {
class Component;
}

namespace brindlemoor::ui {
class RectTransform;
}

namespace brindlemoor::kit {

struct ExtensionComponentUI {
    // The rectangle of the parent of the component's object. Throws std::logic_error when the object
    // has no parent or the parent no rectangle.
    static ui::RectTransform& ParentRectTransform(const engine::Component& component);
};

}  // namespace brindlemoor::kit
