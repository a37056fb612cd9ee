#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/AnimationClip.h"

namespace brindlemoor::render {

// Plays clips when the triggers of the Animator on its object are set: each clip answers one
// trigger, which the player declares on the animator when it wakes and resets when it starts the
// clip. A triggered clip starts from its beginning (again, if it was playing); clips on different
// triggers play side by side. Time is the game's, so a time scale of 0 holds the clips.
class AnimationPlayer : public engine::Component {
public:
    // The clip that `trigger` plays; a second clip for a trigger replaces the first.
    void AddClip(const std::string& trigger, AnimationClip clip);
    // Starts a clip by its trigger's name without the animator; false for an unknown trigger.
    bool Play(const std::string& trigger);
    bool IsPlaying(const std::string& trigger) const;
    // Any of its clips.
    bool IsPlaying() const;

    // Moves the playing clips on by `seconds` and applies them; Update calls it with the frame's time
    // times the speed.
    void Advance(float seconds);
    // How many times faster than authored the clips play (1 unless set; a pace that shortens them).
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    void Awake() override;
    void Update() override;

private:
    struct Entry {
        std::string trigger;
        AnimationClip clip;
        bool playing = false;
        float time = 0;
        bool reported = false;  // a broken track is logged once, not every frame
    };

    void DeclareTriggers();
    void Apply(Entry& entry);
    void Report(Entry& entry, const std::string& message);

    std::vector<Entry> clips;
    float speed = 1;
};

}  // namespace brindlemoor::render
