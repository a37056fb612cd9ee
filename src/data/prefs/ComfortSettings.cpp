#include "data/prefs/ComfortSettings.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "data/prefs/PlayerPrefsExBool.h"
#include "kit/UniqueHash.h"
#include "platform/prefs/PreferenceStore.h"

namespace brindlemoor::data {
namespace {

std::string DeviceKey(const char* key) {
    return key + std::to_string(kit::UniqueHash::Hash());
}

int StoredSpeed() {
    const int stored = prefs::Preferences::Current().GetInt(DeviceKey(ComfortSettings::AutoPlaySpeedKey), 1);
    return ComfortSettings::IsAutoPlaySpeed(stored) ? stored : 1;  // an edited file is no crash
}

}  // namespace

ComfortSettings::ComfortSettings()
    : pace(PlayerPrefsExBool(PaceKey, false).Value() ? PourPace::Brisk : PourPace::Designed),
      autoPlaySpeed(StoredSpeed()),
      reducedMotion(PlayerPrefsExBool(ReducedMotionKey, false).Value()),
      leftHanded(PlayerPrefsExBool(LeftHandedKey, false).Value()) {}

bool ComfortSettings::IsAutoPlaySpeed(int value) {
    return std::find(std::begin(AutoPlaySpeeds), std::end(AutoPlaySpeeds), value) != std::end(AutoPlaySpeeds);
}

void ComfortSettings::SetPace(PourPace value) {
    PlayerPrefsExBool(PaceKey, false).SetValue(value == PourPace::Brisk);
    pace.SetValue(value);
}

void ComfortSettings::SetAutoPlaySpeed(int value) {
    if (!IsAutoPlaySpeed(value)) {
        throw std::invalid_argument("The automatic play runs at 1, 2 or 4 times, not " +
                                    std::to_string(value));
    }
    prefs::Preferences::Current().SetInt(DeviceKey(AutoPlaySpeedKey), value);
    autoPlaySpeed.SetValue(value);
}

void ComfortSettings::SetReducedMotion(bool value) {
    PlayerPrefsExBool(ReducedMotionKey, false).SetValue(value);
    reducedMotion.SetValue(value);
}

void ComfortSettings::SetLeftHanded(bool value) {
    PlayerPrefsExBool(LeftHandedKey, false).SetValue(value);
    leftHanded.SetValue(value);
}

}  // namespace brindlemoor::data
