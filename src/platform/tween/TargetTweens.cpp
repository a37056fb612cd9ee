#include "platform/tween/TargetTweens.h"

#include <cmath>
#include <memory>
#include <utility>

#include "platform/engine/Handle.h"

namespace brindlemoor::tween {
namespace {

// A tween that reads and writes `T` through `Get` and `Set` on the object behind a handle. The
// manager stops the tween before a destroyed target is touched, so the handle is always alive here.
template <class Value, class Target, class Get, class Set>
Tween Bound(Target& target, Value to, double duration, TweenSettings settings, Get get, Set set) {
    const engine::Handle<Target> handle = engine::HandleOf(target);
    return Tween::To<Value>([handle, get] { return get(*handle); },
                            [handle, set](Value value) { set(*handle, value); }, to, duration,
                            std::move(settings))
        .BindTarget([handle] { return handle.IsAlive(); });
}

float ShortestTurn(float from, float to) {
    const float turn = std::remainder(to - from, 360.0f);  // in [-180, 180]
    return from + turn;
}

}  // namespace

Tween MoveTo(engine::Transform& transform, core::Vec3 position, double duration, TweenSettings settings) {
    return Bound(
        transform, position, duration, std::move(settings), [](engine::Transform& t) { return t.Position(); },
        [](engine::Transform& t, core::Vec3 v) { t.SetPosition(v); });
}

Tween LocalMoveTo(engine::Transform& transform, core::Vec3 position, double duration,
                  TweenSettings settings) {
    return Bound(
        transform, position, duration, std::move(settings),
        [](engine::Transform& t) { return t.LocalPosition(); },
        [](engine::Transform& t, core::Vec3 v) { t.SetLocalPosition(v); });
}

Tween ScaleTo(engine::Transform& transform, core::Vec3 scale, double duration, TweenSettings settings) {
    return Bound(
        transform, scale, duration, std::move(settings), [](engine::Transform& t) { return t.LocalScale(); },
        [](engine::Transform& t, core::Vec3 v) { t.SetLocalScale(v); });
}

Tween ScaleTo(engine::Transform& transform, float uniformScale, double duration, TweenSettings settings) {
    return ScaleTo(transform, core::Vec3{uniformScale, uniformScale, uniformScale}, duration,
                   std::move(settings));
}

Tween LocalRotateTo(engine::Transform& transform, core::Vec3 degrees, double duration,
                    TweenSettings settings) {
    const engine::Handle<engine::Transform> handle = engine::HandleOf(transform);
    // The turn ends at start + a turn of at most 180 per axis (350 to 10 goes through 360 to 370);
    // the last step writes the angles as asked (10), which is the same rotation.
    auto end = std::make_shared<core::Vec3>();
    return Tween::ToComputedEnd<core::Vec3>(
               [handle] { return handle->LocalEulerAngles(); },
               [handle, end, degrees](core::Vec3 angles) {
                   handle->SetLocalEulerAngles(angles == *end ? degrees : angles);
               },
               [end, degrees](const core::Vec3& start) {
                   *end = core::Vec3{ShortestTurn(start.x, degrees.x), ShortestTurn(start.y, degrees.y),
                                     ShortestTurn(start.z, degrees.z)};
                   return *end;
               },
               duration, std::move(settings))
        .BindTarget([handle] { return handle.IsAlive(); });
}

Tween ColorTo(engine::SpriteRenderer& sprite, core::Color color, double duration, TweenSettings settings) {
    return Bound(
        sprite, color, duration, std::move(settings), [](engine::SpriteRenderer& s) { return s.Color(); },
        [](engine::SpriteRenderer& s, core::Color c) { s.SetColor(c); });
}

Tween AlphaTo(engine::SpriteRenderer& sprite, float alpha, double duration, TweenSettings settings) {
    return Bound(
        sprite, alpha, duration, std::move(settings), [](engine::SpriteRenderer& s) { return s.Color().a; },
        [](engine::SpriteRenderer& s, float a) {
            core::Color color = s.Color();
            color.a = a;
            s.SetColor(color);
        });
}

Tween OrthographicSizeTo(engine::Camera& camera, float size, double duration, TweenSettings settings) {
    return Bound(
        camera, size, duration, std::move(settings), [](engine::Camera& c) { return c.OrthographicSize(); },
        [](engine::Camera& c, float v) { c.SetOrthographicSize(v); });
}

}  // namespace brindlemoor::tween
