#pragma once

#include <string>
#include <vector>

#include "platform/render/Material.h"

namespace brindlemoor::render {

// What a track of a clip moves on its target object.
enum class AnimatedProperty {
    LocalPosition,     // x, y, z
    LocalEulerAngles,  // x, y, z in degrees
    LocalScale,        // x, y, z
    SpriteColor,       // the sprite renderer's colour: r, g, b, a as x, y, z, w
    MaterialColor,     // a colour property of the sprite renderer's material, by name
    MaterialVector,    // a vector property of the sprite renderer's material, by name
};

// A value at a time of the clip; between keys, values move in a straight line.
struct Keyframe {
    float time = 0;
    Vector4 value;
};

// One property of one object over time. `target` is a path of child names below the animator's
// object ("Liquid", "Glass/Shine"); empty is the object itself.
struct AnimationTrack {
    std::string target;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::string propertyName;    // for material properties
    std::vector<Keyframe> keys;  // in time order

    // The value at `time`: the first key's before it, the last key's after it.
    Vector4 Sample(float time) const;
};

// Tracks played together; the clip lasts until its last key, and a looping clip starts again.
struct AnimationClip {
    std::string name;
    std::vector<AnimationTrack> tracks;
    bool loop = false;

    float Duration() const;
};

}  // namespace brindlemoor::render
