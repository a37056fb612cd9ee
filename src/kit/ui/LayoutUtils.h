#pragma once

namespace brindlemoor::engine {
class GameObject;
}

namespace brindlemoor::ui {
class RectTransform;
}

namespace brindlemoor::kit {

// Lays out at once, instead of at the end of the frame, an object's rectangle and then its parent's
// (whose layout may depend on the child's new size): a label whose text just changed, for one.
struct LayoutUtils {
    // Nothing for none; otherwise the object's rectangle, if any, then its parent's, if any. Throws
    // std::logic_error for an object without a parent.
    static void ForceRebuilLayout(engine::GameObject* label);
    // Nothing for none; otherwise the rectangle, then its parent's if it has one.
    static void ForceRebuilLayout(ui::RectTransform* label);
    static void ForceRebuilLayout(ui::RectTransform* rectTransform, ui::RectTransform* parentRectTransform);
};

}  // namespace brindlemoor::kit
