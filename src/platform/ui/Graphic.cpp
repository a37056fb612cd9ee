#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::ui {

void Graphic::Awake() {
    RectTransformOf(GameObject());
}

RectTransform& Graphic::Rect() const {
    return RectTransformOf(GameObject());
}

ui::Canvas* Graphic::Canvas() const {
    return GameObject().GetComponentInParent<ui::Canvas>(true);
}

core::Color Graphic::DrawnColor() const {
    const float alpha = CanvasGroup::CombinedAlpha(GameObject());
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

void Graphic::PopulateMesh(UiMesh& mesh) const {
    mesh.Clear();
    mesh.AddQuad(Rect().LocalRect(), DrawnColor());
}

render::TextureId Graphic::Build(UiMesh& mesh, DrawResources&) const {
    PopulateMesh(mesh);
    return {};
}

void MakeDecorative(engine::GameObject& object) {
    auto* group = object.GetComponent<CanvasGroup>();
    if (group == nullptr) {
        group = &object.AddComponent<CanvasGroup>();
    }
    group->SetBlocksRaycasts(false);
}

}  // namespace brindlemoor::ui
