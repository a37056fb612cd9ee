#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Layout.h"

namespace brindlemoor::ui {

void RectTransform::SetAnchorMin(core::Vec2 value) {
    if (value == anchorMin && placed) {
        return;
    }
    FollowTransform();
    anchorMin = value;
    Reposition();
}

void RectTransform::SetAnchorMax(core::Vec2 value) {
    if (value == anchorMax && placed) {
        return;
    }
    FollowTransform();
    anchorMax = value;
    Reposition();
}

void RectTransform::SetAnchors(core::Vec2 min, core::Vec2 max) {
    if (min == anchorMin && max == anchorMax && placed) {
        return;
    }
    FollowTransform();
    anchorMin = min;
    anchorMax = max;
    Reposition();
}

void RectTransform::SetPivot(core::Vec2 value) {
    if (value == pivot && placed) {
        return;
    }
    FollowTransform();
    pivot = value;
    Reposition();
}

core::Vec2 RectTransform::AnchoredPosition() const {
    FollowTransform();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(core::Vec2 value) {
    FollowTransform();
    if (value == anchoredPosition && placed) {
        return;
    }
    anchoredPosition = value;
    Place();
}

void RectTransform::SetSizeDelta(core::Vec2 value) {
    if (value == sizeDelta && placed) {
        return;
    }
    FollowTransform();
    sizeDelta = value;
    Reposition();
}

core::Vec2 RectTransform::OffsetMin() const {
    const core::Vec2 position = AnchoredPosition();
    return {position.x - sizeDelta.x * pivot.x, position.y - sizeDelta.y * pivot.y};
}

void RectTransform::SetOffsetMin(core::Vec2 value) {
    const core::Vec2 change = value - OffsetMin();
    sizeDelta = sizeDelta - change;
    anchoredPosition = anchoredPosition + core::Vec2{change.x * (1 - pivot.x), change.y * (1 - pivot.y)};
    Reposition();
}

core::Vec2 RectTransform::OffsetMax() const {
    const core::Vec2 position = AnchoredPosition();
    return {position.x + sizeDelta.x * (1 - pivot.x), position.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(core::Vec2 value) {
    const core::Vec2 change = value - OffsetMax();
    sizeDelta = sizeDelta + change;
    anchoredPosition = anchoredPosition + core::Vec2{change.x * pivot.x, change.y * pivot.y};
    Reposition();
}

RectTransform* RectTransform::ParentRect() const {
    const engine::Transform* parent = Transform().Parent();
    return parent == nullptr ? nullptr : parent->GameObject().GetComponent<RectTransform>();
}

Rect RectTransform::LocalRect() const {
    core::Vec2 spanned;
    if (const RectTransform* parent = ParentRect()) {
        const core::Vec2 parentSize = parent->Size();
        spanned = {(anchorMax.x - anchorMin.x) * parentSize.x, (anchorMax.y - anchorMin.y) * parentSize.y};
    }
    const core::Vec2 size = spanned + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

core::Vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) {
        return {};
    }
    const Rect area = parent->LocalRect();
    const core::Vec2 reference{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                               anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {area.x + reference.x * area.width, area.y + reference.y * area.height};
}

void RectTransform::FollowTransform() const {
    if (!placed) {
        return;
    }
    const core::Vec3 local = Transform().LocalPosition();
    if (local.x != placedAt.x || local.y != placedAt.y) {
        anchoredPosition = anchoredPosition + core::Vec2{local.x - placedAt.x, local.y - placedAt.y};
        placedAt = {local.x, local.y};
    }
}

void RectTransform::Place() {
    const core::Vec2 at = AnchorReference() + anchoredPosition;
    const core::Vec3 local = Transform().LocalPosition();
    Transform().SetLocalPosition({at.x, at.y, local.z});
    placedAt = at;
    placed = true;
}

void RectTransform::Reposition() {
    FollowTransform();
    Place();
    const engine::Transform& transform = Transform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        if (auto* child = transform.Child(i).GameObject().GetComponent<RectTransform>()) {
            child->Reposition();
        }
    }
}

std::array<core::Vec3, 4> RectTransform::WorldCorners() const {
    const Rect rect = LocalRect();
    const engine::Affine toWorld = Transform().LocalToWorld();
    return {toWorld.TransformPoint({rect.XMin(), rect.YMin(), 0}),
            toWorld.TransformPoint({rect.XMin(), rect.YMax(), 0}),
            toWorld.TransformPoint({rect.XMax(), rect.YMax(), 0}),
            toWorld.TransformPoint({rect.XMax(), rect.YMin(), 0})};
}

bool RectTransform::ContainsWorldPoint(core::Vec2 point) const {
    // A rectangle scaled flat (a card turned edge-on) covers nothing: its inverse would not exist.
    const auto corners = WorldCorners();
    const core::Vec2 up{corners[1].x - corners[0].x, corners[1].y - corners[0].y};
    const core::Vec2 across{corners[3].x - corners[0].x, corners[3].y - corners[0].y};
    if (std::abs(up.x * across.y - up.y * across.x) < 1e-6f) {
        return false;
    }
    const core::Vec3 local = Transform().InverseTransformPoint({point.x, point.y, Transform().Position().z});
    return LocalRect().Contains({local.x, local.y});
}

void RectTransform::RebuildLayout() {
    ArrangeLayouts();
    Reposition();
}

void RectTransform::ArrangeLayouts() {
    // Children first, so a group that fits its size to its content sees their final sizes.
    const engine::Transform& transform = Transform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        if (auto* child = transform.Child(i).GameObject().GetComponent<RectTransform>()) {
            child->ArrangeLayouts();
        }
    }
    for (Layout* layout : GameObject().GetComponents<Layout>()) {
        if (layout->Enabled()) {
            layout->Arrange(*this);
        }
    }
}

}  // namespace brindlemoor::ui

namespace brindlemoor::ui {

RectTransform& RectTransformOf(engine::GameObject& object) {
    if (auto* found = object.GetComponent<RectTransform>()) {
        return *found;
    }
    return object.AddComponent<RectTransform>();
}

RectTransform& StretchOverParent(engine::GameObject& object) {
    RectTransform& rect = RectTransformOf(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

}  // namespace brindlemoor::ui
