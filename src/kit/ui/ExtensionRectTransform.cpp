#include "kit/ui/ExtensionRectTransform.h"

#include "platform/engine/Transform.h"

namespace brindlemoor::kit {

void ExtensionRectTransform::SetWidth(ui::RectTransform& rt, float x) {
    rt.SetSizeDelta({x, rt.SizeDelta().y});
}

void ExtensionRectTransform::SetHeight(ui::RectTransform& rt, float y) {
    rt.SetSizeDelta({rt.SizeDelta().x, y});
}

void ExtensionRectTransform::SetAspectRatioFromHeight(ui::RectTransform& rt, float aspectRatio) {
    SetWidth(rt, Height(rt) * aspectRatio);
}

void ExtensionRectTransform::SetAspectRatioFromWidth(ui::RectTransform& rt, float aspectRatio) {
    SetHeight(rt, Width(rt) / aspectRatio);
}

core::Vec2 ExtensionRectTransform::LocalRight(const ui::RectTransform& rt) {
    const ui::Rect r = rt.LocalRect();
    return {r.XMax(), r.YMin() + r.height / 2};
}

core::Vec2 ExtensionRectTransform::LocalLeft(const ui::RectTransform& rt) {
    const ui::Rect r = rt.LocalRect();
    return {r.XMin(), r.YMin() + r.height / 2};
}

core::Vec2 ExtensionRectTransform::LocalTop(const ui::RectTransform& rt) {
    const ui::Rect r = rt.LocalRect();
    return {r.XMin() + r.width / 2, r.YMax()};
}

core::Vec2 ExtensionRectTransform::LocalBottom(const ui::RectTransform& rt) {
    const ui::Rect r = rt.LocalRect();
    return {r.XMin() + r.width / 2, r.YMin()};
}

void ExtensionRectTransform::SetLocalRight(ui::RectTransform& rt, float x) {
    rt.SetOffsetMax({x, rt.OffsetMax().y});
}

void ExtensionRectTransform::SetLocalTop(ui::RectTransform& rt, float y) {
    rt.SetOffsetMax({rt.OffsetMax().x, y});
}

void ExtensionRectTransform::SetLocalLeft(ui::RectTransform& rt, float x) {
    rt.SetOffsetMin({x, rt.OffsetMin().y});
}

void ExtensionRectTransform::SetLocalBottom(ui::RectTransform& rt, float y) {
    rt.SetOffsetMin({rt.OffsetMin().x, y});
}

core::Vec2 ExtensionRectTransform::Local(const ui::RectTransform& rt) {
    const core::Vec3 p = rt.Transform().LocalPosition();
    return {p.x, p.y};
}

core::Vec2 ExtensionRectTransform::World(const ui::RectTransform& rt) {
    const core::Vec3 p = rt.Transform().Position();
    return {p.x, p.y};
}

void ExtensionRectTransform::MoveLocal(ui::RectTransform& rt, core::Vec2 by) {
    rt.Transform().SetLocalPosition(rt.Transform().LocalPosition() + core::Vec3{by.x, by.y, 0});
}

void ExtensionRectTransform::MoveWorld(ui::RectTransform& rt, core::Vec2 by) {
    rt.Transform().SetPosition(rt.Transform().Position() + core::Vec3{by.x, by.y, 0});
}

}  // namespace brindlemoor::kit
