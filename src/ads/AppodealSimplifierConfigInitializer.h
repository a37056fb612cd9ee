#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "ads/AppodealSimplifierConfig.h"

namespace brindlemoor::ads {

// Holds the wrapper's settings for the process once loaded from the current assets. A run may patch
// them (SetOverride: a JSON merge patch applied to the asset as read, such as {"sdk": "none"} from the
// command line). Main thread.
class AppodealSimplifierConfigInitializer {
public:
    // Loads on first use; throws AppodealSimplifierConfigNotFound without the asset (nothing is held,
    // so the next use tries again) and AppodealSimplifierConfigError for a field that cannot be read.
    static const AppodealSimplifierConfig& Config();
    static void SetOverride(nlohmann::json patch);
    // Forgets the held settings and the override (tests).
    static void ResetForTests();
};

}  // namespace brindlemoor::ads
