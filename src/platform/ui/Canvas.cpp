#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::ui {
namespace {

void CollectGraphics(const engine::GameObject& object, std::vector<Graphic*>& found) {
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return;
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->Enabled()) {
            found.push_back(graphic);
        }
    }
    const engine::Transform& transform = object.Transform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        CollectGraphics(transform.Child(i).GameObject(), found);
    }
}

// The canvases between their OnEnable and OnDisable, in the order they were enabled.
std::vector<engine::Handle<Canvas>>& EnabledCanvases() {
    static std::vector<engine::Handle<Canvas>> canvases;
    return canvases;
}

}  // namespace

void Canvas::OnEnable() {
    EnabledCanvases().push_back(engine::HandleOf(*this));
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), engine::HandleOf(*this));
}

void Canvas::Awake() {
    Refresh();
}

void Canvas::SetScreenSize(core::Vec2 value) {
    screenSize = value;
    Refresh();
}

float Canvas::ScaleFactor() const {
    const auto* scaler = GetComponent<CanvasScaler>();
    return scaler == nullptr ? 1 : scaler->ScaleFactor(screenSize);
}

RectTransform& Canvas::Rect() const {
    return RectTransformOf(GameObject());
}

void Canvas::Refresh() {
    RectTransform& rect = Rect();
    if (Transform().Parent() != nullptr) {
        rect.RebuildLayout();  // a canvas inside another is laid out like any rectangle
        return;
    }
    const float scale = ScaleFactor();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({screenSize.x / scale, screenSize.y / scale});
    rect.SetAnchoredPosition({screenSize.x / 2, screenSize.y / 2});
    Transform().SetLocalScale({scale, scale, 1});
    rect.RebuildLayout();
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> found;
    if (GameObject().ActiveInHierarchy()) {
        CollectGraphics(GameObject(), found);
    }
    return found;
}

std::vector<Canvas*> Canvas::InDrawOrder(const engine::Engine& engine) {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : engine.FindObjectsOfType<Canvas>()) {
        // A canvas inside another is part of the outer one's drawing.
        const engine::Transform* parent = canvas->Transform().Parent();
        if (canvas->Enabled() &&
            (parent == nullptr || parent->GameObject().GetComponentInParent<Canvas>() == nullptr)) {
            roots.push_back(canvas);
        }
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->BehindWorld() != b->BehindWorld()) {
            return a->BehindWorld();
        }
        return a->SortingOrder() < b->SortingOrder();
    });
    return roots;
}

}  // namespace brindlemoor::ui
