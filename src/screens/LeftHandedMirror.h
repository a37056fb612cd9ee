#pragma once

#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"

namespace brindlemoor::data {
class ComfortSettings;
}

namespace brindlemoor::screens {

// Mirrors the interface below its object left for right while the left-handed layout is on
// (data::ComfortSettings, from the container): every rectangle's anchors, pivot and position about
// its parent's centre, and a text aligned to one side goes to the other; the texts themselves read
// as ever. Follows the setting from its waking on; without the settings it does nothing.
class LeftHandedMirror : public kit::BaseScenelet, public di::Injectable {
public:
    bool IsMirrored() const { return mirrored; }

    void Inject(di::Resolver& resolver) override;
    void Awake() override;

private:
    void Mirror();

    data::ComfortSettings* comfortSettings = nullptr;
    bool mirrored = false;
};

}  // namespace brindlemoor::screens
