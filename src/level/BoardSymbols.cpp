#include "level/BoardSymbols.h"

#include "level/LevelManager.h"

namespace brindlemoor::level {

void BoardSymbols::SetPalette(std::vector<puzzle::ColorUnit> palette) {
    symbols = std::make_shared<const LiquidSymbols>(std::move(palette));
}

void BoardSymbols::Awake() {
    shown.emplace();
}

void BoardSymbols::LateUpdate() {
    const LevelManager* manager = level.Get();
    if (manager == nullptr || !shown) {
        return;
    }
    const std::shared_ptr<const LiquidSymbols> wanted = shown->Value() ? symbols : nullptr;
    for (GlassUnit* glass : manager->GlassInstaces()) {
        if (GlassLiquid* liquid = glass->Liquid(); liquid != nullptr && liquid->Symbols() != wanted.get()) {
            liquid->SetSymbols(wanted);
        }
    }
}

}  // namespace brindlemoor::level
