#include "platform/render/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace brindlemoor::render {
namespace {

engine::Transform* FindTarget(engine::Transform& root, const std::string& path) {
    engine::Transform* at = &root;
    size_t start = 0;
    while (at != nullptr && start < path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        at = at->FindChild(std::string_view(path).substr(start, end - start));
        start = end + 1;
    }
    return at;
}

core::Vec3 Xyz(Vector4 value) {
    return {value.x, value.y, value.z};
}

core::Color Rgba(Vector4 value) {
    return {value.x, value.y, value.z, value.w};
}

}  // namespace

void AnimationPlayer::AddClip(const std::string& trigger, AnimationClip clip) {
    for (Entry& entry : clips) {
        if (entry.trigger == trigger) {
            entry = {trigger, std::move(clip)};
            return;
        }
    }
    clips.push_back({trigger, std::move(clip)});
    if (IsActiveAndEnabled()) {
        DeclareTriggers();
    }
}

void AnimationPlayer::DeclareTriggers() {
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (animator == nullptr) {
        return;
    }
    for (const Entry& entry : clips) {
        if (!animator->HasParameter(entry.trigger, engine::AnimatorParameterKind::Trigger)) {
            animator->AddParameter(entry.trigger, engine::AnimatorParameterKind::Trigger);
        }
    }
}

bool AnimationPlayer::Play(const std::string& trigger) {
    for (Entry& entry : clips) {
        if (entry.trigger == trigger) {
            entry.playing = true;
            entry.time = 0;
            Apply(entry);
            return true;
        }
    }
    return false;
}

bool AnimationPlayer::IsPlaying() const {
    return std::any_of(clips.begin(), clips.end(), [](const Entry& entry) { return entry.playing; });
}

bool AnimationPlayer::IsPlaying(const std::string& trigger) const {
    for (const Entry& entry : clips) {
        if (entry.trigger == trigger) {
            return entry.playing;
        }
    }
    return false;
}

void AnimationPlayer::Awake() {
    DeclareTriggers();
}

void AnimationPlayer::Update() {
    if (engine::Animator* animator = GetComponent<engine::Animator>()) {
        for (Entry& entry : clips) {
            if (animator->IsTriggerSet(entry.trigger)) {
                animator->ResetTrigger(entry.trigger);
                Play(entry.trigger);
            }
        }
    }
    Advance(static_cast<float>(GameObject().Engine().Time().deltaTime) * speed);
}

void AnimationPlayer::Advance(float seconds) {
    for (Entry& entry : clips) {
        if (!entry.playing) {
            continue;
        }
        entry.time += seconds;
        const float duration = entry.clip.Duration();
        if (entry.time >= duration) {
            if (entry.clip.loop && duration > 0) {
                entry.time = std::fmod(entry.time, duration);
            } else {
                entry.time = duration;
                entry.playing = false;
            }
        }
        Apply(entry);
    }
}

void AnimationPlayer::Report(Entry& entry, const std::string& message) {
    if (!entry.reported) {
        entry.reported = true;
        log::Error("Clip '" + entry.clip.name + "' animates " + message, GameObject().Name());
    }
}

void AnimationPlayer::Apply(Entry& entry) {
    for (const AnimationTrack& track : entry.clip.tracks) {
        engine::Transform* target = FindTarget(Transform(), track.target);
        if (target == nullptr) {
            Report(entry, "'" + track.target + "', which does not exist");
            continue;
        }
        const Vector4 value = track.Sample(entry.time);
        switch (track.property) {
            case AnimatedProperty::LocalPosition:
                target->SetLocalPosition(Xyz(value));
                break;
            case AnimatedProperty::LocalEulerAngles:
                target->SetLocalEulerAngles(Xyz(value));
                break;
            case AnimatedProperty::LocalScale:
                target->SetLocalScale(Xyz(value));
                break;
            case AnimatedProperty::SpriteColor:
            case AnimatedProperty::MaterialColor:
            case AnimatedProperty::MaterialVector: {
                auto* sprite = target->GameObject().GetComponent<SpriteRenderer>();
                if (sprite == nullptr) {
                    Report(entry, "a sprite on '" + target->GameObject().Name() + "', which has none");
                } else if (track.property == AnimatedProperty::SpriteColor) {
                    sprite->SetColor(Rgba(value));
                } else if (track.property == AnimatedProperty::MaterialColor) {
                    sprite->Material().SetColor(track.propertyName, Rgba(value));
                } else {
                    sprite->Material().SetVector(track.propertyName, value);
                }
                break;
            }
        }
    }
}

}  // namespace brindlemoor::render
