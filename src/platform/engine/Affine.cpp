#include "platform/engine/Affine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brindlemoor::engine {
namespace {

constexpr double DegreesToRadians = std::numbers::pi / 180.0;

Affine AxisRotation(int axis, float degrees) {
    const float c = static_cast<float>(std::cos(degrees * DegreesToRadians));
    const float s = static_cast<float>(std::sin(degrees * DegreesToRadians));
    const int a = (axis + 1) % 3;
    const int b = (axis + 2) % 3;
    Affine r;
    r.m[a][a] = c;
    r.m[a][b] = -s;
    r.m[b][a] = s;
    r.m[b][b] = c;
    return r;
}

}  // namespace

Affine Affine::Rotation(core::Vec3 eulerDegrees) {
    return AxisRotation(1, eulerDegrees.y) * AxisRotation(0, eulerDegrees.x) *
           AxisRotation(2, eulerDegrees.z);
}

Affine Affine::Scale(core::Vec3 scale) {
    Affine s;
    s.m[0][0] = scale.x;
    s.m[1][1] = scale.y;
    s.m[2][2] = scale.z;
    return s;
}

Affine Affine::Translation(core::Vec3 offset) {
    Affine translation;
    translation.t = offset;
    return translation;
}

core::Vec3 Affine::TransformPoint(core::Vec3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x,
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
}

Affine operator*(const Affine& a, const Affine& b) {
    Affine r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
        }
    }
    r.t = a.TransformPoint(b.t);
    return r;
}

Affine Affine::Inverse() const {
    // The inverse of the 3x3 part by cofactors, then the translation moved back through it.
    const auto& a = m;
    const float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                      a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                      a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    const float inv = det == 0 ? 0 : 1 / det;
    Affine r;
    r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    const core::Vec3 back = r.TransformPoint(t);
    r.t = {-back.x, -back.y, -back.z};
    return r;
}

core::Vec3 Affine::EulerDegrees() const {
    // For R = Ry * Rx * Rz: m[1][2] = -sin x, m[0][2] / m[2][2] give y, m[1][0] / m[1][1] give z.
    constexpr double RadiansToDegrees = 180.0 / std::numbers::pi;
    const double sinX = std::clamp(-static_cast<double>(m[1][2]), -1.0, 1.0);
    const double x = std::asin(sinX);
    double y;
    double z;
    if (std::abs(sinX) < 0.9999999) {
        y = std::atan2(m[0][2], m[2][2]);
        z = std::atan2(m[1][0], m[1][1]);
    } else {
        // Gimbal lock: y and z turn about the same axis, so all of it goes to y.
        y = std::atan2(-m[2][0], m[0][0]);
        z = 0;
    }
    return {NormalizeDegrees(static_cast<float>(x * RadiansToDegrees)),
            NormalizeDegrees(static_cast<float>(y * RadiansToDegrees)),
            NormalizeDegrees(static_cast<float>(z * RadiansToDegrees))};
}

float NormalizeDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) {
        wrapped += 360.0f;
    }
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace brindlemoor::engine
