#pragma once

#include <string>

#include "kit/ui/UiParts.h"
#include "platform/core/Math.h"

namespace brindlemoor::engine {
class GameObject;
}
namespace brindlemoor::kit {
class LocalizedText;
}
namespace brindlemoor::ui {
class RectTransform;
}

namespace brindlemoor::app {

// The interface's two text colours: dark on light panels, light on the backgrounds.
inline constexpr core::Color Ink{0.2f, 0.14f, 0.3f, 1};
inline constexpr core::Color Cream{1, 0.95f, 0.85f, 1};

using kit::AddText;
using kit::PlaceAnchored;

// A text of a pop-up's panel, in a band `height` tall at `y` from the panel's top.
kit::LocalizedText& PanelText(engine::GameObject& panel, const std::string& name, const std::string& term,
                              float y, float height, int size);

// The frame of a pop-up over `canvas`, authored closed: a dimmer over the whole screen, which takes
// every press below, and a panel showing `panelSprite` that scales in, each animated by the view the
// caller adds to `root`.
struct PopupFrame {
    engine::GameObject& root;
    engine::GameObject& panel;
};
PopupFrame AddPopupFrame(engine::GameObject& canvas, const std::string& name, core::Vec2 size,
                         const std::string& panelSprite, double appearDelay = 0);

}  // namespace brindlemoor::app
