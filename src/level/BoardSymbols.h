#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "data/prefs/SymbolsPreference.h"
#include "kit/BaseScenelet.h"
#include "level/LiquidSymbols.h"
#include "platform/engine/Handle.h"
#include "puzzle/ColorUnit.h"

namespace brindlemoor::level {

class LevelManager;

// Shows the liquids' symbols on every bottle of the board while the stored preference is on, and
// hides them while it is off. It follows the preference every frame, after the board's own updates,
// so a switch in the settings and a bottle added this frame show the change in the next picture.
class BoardSymbols : public kit::BaseScenelet {
public:
    // Scene settings.
    void SetLevelManager(LevelManager& manager) { level = engine::HandleOf(manager); }
    void SetPalette(std::vector<puzzle::ColorUnit> palette);

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Handle<LevelManager> level;
    std::shared_ptr<const LiquidSymbols> symbols;
    std::optional<data::SymbolsPreference> shown;  // made at start: its key needs the device
};

}  // namespace brindlemoor::level
