#pragma once

#include "platform/core/Math.h"

namespace brindlemoor::engine {

// A 3x3 matrix and a translation: the placement of a transform relative to the world. Rotations
// follow the engine's Euler convention: z first, then x, then y, in degrees.
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    core::Vec3 t;

    static Affine Rotation(core::Vec3 eulerDegrees);
    static Affine Scale(core::Vec3 scale);
    static Affine Translation(core::Vec3 offset);

    core::Vec3 TransformPoint(core::Vec3 p) const;
    Affine Inverse() const;  // of an invertible matrix; a zero scale gives no useful inverse
    // The Euler angles of a pure rotation matrix, each in [0, 360).
    core::Vec3 EulerDegrees() const;

    friend Affine operator*(const Affine& a, const Affine& b);
};

// Wraps an angle in degrees into [0, 360).
float NormalizeDegrees(float degrees);

}  // namespace brindlemoor::engine
