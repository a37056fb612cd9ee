#include "platform/render/AnimationClip.h"

#include <algorithm>

namespace brindlemoor::render {

Vector4 AnimationTrack::Sample(float time) const {
    if (keys.empty()) {
        return {};
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& next = keys[i];
        if (time < next.time) {
            const Keyframe& previous = keys[i - 1];
            const float t = (time - previous.time) / (next.time - previous.time);
            const Vector4& a = previous.value;
            const Vector4& b = next.value;
            return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t};
        }
    }
    return keys.back().value;
}

float AnimationClip::Duration() const {
    float duration = 0;
    for (const AnimationTrack& track : tracks) {
        if (!track.keys.empty()) {
            duration = std::max(duration, track.keys.back().time);
        }
    }
    return duration;
}

}  // namespace brindlemoor::render
