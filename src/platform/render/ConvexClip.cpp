#include "platform/render/ConvexClip.h"

namespace brindlemoor::render {
namespace {

float Cross(core::Vec2 a, core::Vec2 b, core::Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

float SignedArea(std::span<const core::Vec2> polygon) {
    float area = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const core::Vec2 a = polygon[i];
        const core::Vec2 b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

Vertex Interpolate(const Vertex& a, const Vertex& b, float t) {
    return {core::Lerp(a.position, b.position, t), core::Lerp(a.color, b.color, t),
            core::Lerp(a.uv, b.uv, t)};
}

}  // namespace

void ClipConvex(std::span<const Vertex> subject, std::span<const core::Vec2> clip, std::vector<Vertex>& out,
                std::vector<Vertex>& scratch) {
    out.assign(subject.begin(), subject.end());
    if (clip.size() < 3) {
        out.clear();
        return;
    }
    // Inside is to the left of each edge of a counter-clockwise polygon; flip for clockwise ones.
    const float orientation = SignedArea(clip) >= 0 ? 1.0f : -1.0f;
    for (size_t e = 0; e < clip.size() && !out.empty(); ++e) {
        const core::Vec2 a = clip[e];
        const core::Vec2 b = clip[(e + 1) % clip.size()];
        scratch.swap(out);
        out.clear();
        for (size_t i = 0; i < scratch.size(); ++i) {
            const Vertex& current = scratch[i];
            const Vertex& next = scratch[(i + 1) % scratch.size()];
            const float currentSide = Cross(a, b, current.position) * orientation;
            const float nextSide = Cross(a, b, next.position) * orientation;
            if (currentSide >= 0) {
                out.push_back(current);
            }
            if ((currentSide >= 0) != (nextSide >= 0)) {
                out.push_back(Interpolate(current, next, currentSide / (currentSide - nextSide)));
            }
        }
    }
}

}  // namespace brindlemoor::render
