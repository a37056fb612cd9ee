#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/render/DrawTypes.h"
#include "platform/ui/UiMesh.h"

namespace brindlemoor::engine {
class GameObject;
}

namespace brindlemoor::render {
class SpriteLibrary;
class TextCache;
}  // namespace brindlemoor::render

namespace brindlemoor::ui {

// What graphics draw with: the game's sprites and the cache of drawn texts.
struct DrawResources {
    render::SpriteLibrary& sprites;
    render::TextCache& texts;
};

class Canvas;
class RectTransform;

// The base of everything an interface draws on its rectangle: images, labels, meshes, and
// invisible hit areas. A graphic that is a raycast target (images and hit areas are, unless told;
// labels are not) catches pointer presses inside its rectangle and stops them there, as a button's
// image or a pop-up's dimmer should; one that is not is only drawn.
class Graphic : public engine::Component {
public:
    core::Color Color() const { return color; }
    void SetColor(core::Color value) { color = value; }
    // A second colour the graphic's colour is multiplied by when drawn: the pressed or disabled
    // look a button gives its graphic, kept apart from the colour the game sets.
    core::Color Tint() const { return tint; }
    void SetTint(core::Color value) { tint = value; }
    // The colour drawn: colour x tint, with the alpha of the canvas groups above.
    core::Color DrawnColor() const;
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    RectTransform& Rect() const;
    // The nearest canvas on this object or above it, or none outside a canvas.
    ui::Canvas* Canvas() const;

    // The triangles to draw, in the graphic's own coordinates, in the drawn colour; an empty mesh
    // draws nothing. A plain graphic fills its rectangle.
    virtual void PopulateMesh(UiMesh& mesh) const;
    // The mesh and the texture it samples (none: plain colour), as the frame is drawn.
    virtual render::TextureId Build(UiMesh& mesh, DrawResources& resources) const;

    void Awake() override;

private:
    core::Color color = core::Color::White();
    core::Color tint = core::Color::White();
    bool raycastTarget = true;
};

// Makes what is drawn on `object` and below it decorative: drawn, but taking no presses, which reach
// whatever lies beneath (a tutorial hand over the button it points at, a shine, an icon). Graphics
// added below it later are decorative too. It is a CanvasGroup on `object` that does not block
// raycasts.
void MakeDecorative(engine::GameObject& object);

}  // namespace brindlemoor::ui
