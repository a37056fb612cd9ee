#pragma once

#include "platform/core/Math.h"

namespace brindlemoor::kit {

struct ExtensionsVector2 {
    static core::Vec2 SetX(core::Vec2 v, float x) {
        v.x = x;
        return v;
    }
    static core::Vec2 SetY(core::Vec2 v, float y) {
        v.y = y;
        return v;
    }
    static core::Vec3 ToVector3(core::Vec2 v) { return {v.x, v.y, 0}; }
};

struct ExtensionsVector3 {
    static core::Vec3 SetX(core::Vec3 v, float x) {
        v.x = x;
        return v;
    }
    static core::Vec3 SetY(core::Vec3 v, float y) {
        v.y = y;
        return v;
    }
    static core::Vec3 SetZ(core::Vec3 v, float z) {
        v.z = z;
        return v;
    }
    static core::Vec2 ToVector2XY(core::Vec3 v) { return {v.x, v.y}; }
    static core::Vec3 Multiply(core::Vec3 v, core::Vec3 o) { return {v.x * o.x, v.y * o.y, v.z * o.z}; }
};

}  // namespace brindlemoor::kit
