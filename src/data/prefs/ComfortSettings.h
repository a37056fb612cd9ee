#pragma once

#include "platform/rx/ReactiveProperty.h"

namespace brindlemoor::data {

// How fast pours play: the designed timing (a pour of n layers fills its target in n x 1166 + 500
// ms) or a brisk one (about a second whatever the layers).
enum class PourPace { Designed, Brisk };

// The player's comfort settings, stored on this device like the volumes (each key followed by the
// device hash): the pour pace, the speed the automatic play starts at (1, 2 or 4), reduced motion
// and the left-handed layout. Read once when made; every change is stored at once, so it survives
// a restart. One per game, in the project container; whoever follows a setting subscribes to it.
class ComfortSettings {
public:
    static constexpr const char* PaceKey = "settings_pace";
    static constexpr const char* AutoPlaySpeedKey = "settings_autoPlaySpeed";
    static constexpr const char* ReducedMotionKey = "settings_reducedMotion";
    static constexpr const char* LeftHandedKey = "settings_leftHanded";
    static constexpr int AutoPlaySpeeds[] = {1, 2, 4};

    ComfortSettings();

    const rx::ReactiveProperty<PourPace>& Pace() const { return pace; }
    void SetPace(PourPace value);
    const rx::ReactiveProperty<int>& AutoPlaySpeed() const { return autoPlaySpeed; }
    // Throws std::invalid_argument for a speed other than 1, 2 or 4.
    void SetAutoPlaySpeed(int value);
    const rx::ReactiveProperty<bool>& ReducedMotion() const { return reducedMotion; }
    void SetReducedMotion(bool value);
    const rx::ReactiveProperty<bool>& LeftHanded() const { return leftHanded; }
    void SetLeftHanded(bool value);

    static bool IsAutoPlaySpeed(int value);

private:
    rx::ReactiveProperty<PourPace> pace;
    rx::ReactiveProperty<int> autoPlaySpeed;
    rx::ReactiveProperty<bool> reducedMotion;
    rx::ReactiveProperty<bool> leftHanded;
};

}  // namespace brindlemoor::data
