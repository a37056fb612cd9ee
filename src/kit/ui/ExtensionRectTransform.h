#pragma once

#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::kit {

// Sizes, edge midpoints and edges of an interface rectangle. Edge midpoints are the middles of the
// rectangle's sides in its own coordinates; Right(), Left()... add the local position (in the
// parent), WorldRight()... the world position, with no scale or rotation applied.
struct ExtensionRectTransform {
    static float Width(const ui::RectTransform& rt) { return rt.LocalRect().width; }
    static float Height(const ui::RectTransform& rt) { return rt.LocalRect().height; }
    // Through the size delta: with anchors apart, the size grows by what the delta grows.
    static void SetWidth(ui::RectTransform& rt, float x);
    static void SetHeight(ui::RectTransform& rt, float y);
    static void SetAspectRatioFromHeight(ui::RectTransform& rt, float aspectRatio);
    static void SetAspectRatioFromWidth(ui::RectTransform& rt, float aspectRatio);

    static core::Vec2 LocalRight(const ui::RectTransform& rt);
    static core::Vec2 LocalLeft(const ui::RectTransform& rt);
    static core::Vec2 LocalTop(const ui::RectTransform& rt);
    static core::Vec2 LocalBottom(const ui::RectTransform& rt);

    static core::Vec2 Right(const ui::RectTransform& rt) { return Local(rt) + LocalRight(rt); }
    static core::Vec2 Left(const ui::RectTransform& rt) { return Local(rt) + LocalLeft(rt); }
    static core::Vec2 Top(const ui::RectTransform& rt) { return Local(rt) + LocalTop(rt); }
    static core::Vec2 Bottom(const ui::RectTransform& rt) { return Local(rt) + LocalBottom(rt); }

    static core::Vec2 WorldRight(const ui::RectTransform& rt) { return World(rt) + LocalRight(rt); }
    static core::Vec2 WorldLeft(const ui::RectTransform& rt) { return World(rt) + LocalLeft(rt); }
    static core::Vec2 WorldTop(const ui::RectTransform& rt) { return World(rt) + LocalTop(rt); }
    static core::Vec2 WorldBottom(const ui::RectTransform& rt) { return World(rt) + LocalBottom(rt); }

    // The corner offsets' coordinates: right and top of the upper one, left and bottom of the lower.
    static float LocalRightX(const ui::RectTransform& rt) { return rt.OffsetMax().x; }
    static float LocalTopY(const ui::RectTransform& rt) { return rt.OffsetMax().y; }
    static float LocalLeftX(const ui::RectTransform& rt) { return rt.OffsetMin().x; }
    static float LocalBottomY(const ui::RectTransform& rt) { return rt.OffsetMin().y; }
    static void SetLocalRight(ui::RectTransform& rt, float x);
    static void SetLocalTop(ui::RectTransform& rt, float y);
    static void SetLocalLeft(ui::RectTransform& rt, float x);
    static void SetLocalBottom(ui::RectTransform& rt, float y);

    // Move the rectangle so that the edge midpoint lands on `newPos`.
    static void SetRight(ui::RectTransform& rt, core::Vec2 newPos) { MoveLocal(rt, newPos - Right(rt)); }
    static void SetLeft(ui::RectTransform& rt, core::Vec2 newPos) { MoveLocal(rt, newPos - Left(rt)); }
    static void SetTop(ui::RectTransform& rt, core::Vec2 newPos) { MoveLocal(rt, newPos - Top(rt)); }
    static void SetBottom(ui::RectTransform& rt, core::Vec2 newPos) { MoveLocal(rt, newPos - Bottom(rt)); }
    static void SetWorldRight(ui::RectTransform& rt, core::Vec2 newPos) {
        MoveWorld(rt, newPos - WorldRight(rt));
    }
    static void SetWorldLeft(ui::RectTransform& rt, core::Vec2 newPos) {
        MoveWorld(rt, newPos - WorldLeft(rt));
    }
    static void SetWorldTop(ui::RectTransform& rt, core::Vec2 newPos) {
        MoveWorld(rt, newPos - WorldTop(rt));
    }
    static void SetWorldBottom(ui::RectTransform& rt, core::Vec2 newPos) {
        MoveWorld(rt, newPos - WorldBottom(rt));
    }

private:
    static core::Vec2 Local(const ui::RectTransform& rt);
    static core::Vec2 World(const ui::RectTransform& rt);
    static void MoveLocal(ui::RectTransform& rt, core::Vec2 by);
    static void MoveWorld(ui::RectTransform& rt, core::Vec2 by);
};

}  // namespace brindlemoor::kit
