#pragma once

#include "data/prefs/PlayerPrefsExBool.h"

namespace brindlemoor::data {

// Whether the liquids show their symbols: a stored bool of this device, off until the player turns
// it on in the settings.
class SymbolsPreference : public PlayerPrefsExBool {
public:
    static constexpr const char* Key = "symbols";

    SymbolsPreference() : PlayerPrefsExBool(Key, false) {}
};

}  // namespace brindlemoor::data
