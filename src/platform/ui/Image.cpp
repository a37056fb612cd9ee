#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/render/SpriteLibrary.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::ui {

void Image::SetFillAmount(float value) {
    fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (!sprite) {
        return;
    }
    RectTransform& rect = Rect();
    const core::Vec2 spanned = rect.Size() - rect.SizeDelta();
    rect.SetSizeDelta(sprite->size - spanned);
}

void Image::PopulateMesh(UiMesh& mesh) const {
    mesh.Clear();
    ui::Rect area = Rect().LocalRect();
    ui::Rect uv = sprite ? sprite->uv : ui::Rect{0, 0, 1, 1};
    if (type == Type::Filled) {
        if (fillAmount <= 0) {
            return;
        }
        // uv y points down the texture while the rectangle's y points up.
        if (fillMethod == FillMethod::Horizontal) {
            const float cut = area.width * (1 - fillAmount);
            const float uvCut = uv.width * (1 - fillAmount);
            area.width -= cut;
            uv.width -= uvCut;
            if (fillFromEnd) {
                area.x += cut;
                uv.x += uvCut;
            }
        } else {
            const float cut = area.height * (1 - fillAmount);
            const float uvCut = uv.height * (1 - fillAmount);
            area.height -= cut;
            uv.height -= uvCut;
            if (fillFromEnd) {
                area.y += cut;
            } else {
                uv.y += uvCut;
            }
        }
    }
    mesh.AddQuad(area, DrawnColor(), uv);
}

render::TextureId Image::Build(UiMesh& mesh, DrawResources& resources) const {
    PopulateMesh(mesh);
    if (!sprite) {
        return {};
    }
    const render::SpriteImage* image = resources.sprites.Find(sprite->texture);
    return image == nullptr ? render::TextureId{} : image->texture;
}

}  // namespace brindlemoor::ui
