#pragma once

#include <memory>

#include "platform/di/Injectable.h"
#include "platform/engine/Component.h"
#include "puzzle/LevelSeed.h"

namespace brindlemoor::screens {

// Offers the level seeds to the components of its scene.
class DataInstaller : public engine::Component, public di::Installer {
public:
    void SetLevelsData(std::shared_ptr<puzzle::LevelsData> value) { levelsData = std::move(value); }

    // Throws std::logic_error when it was given no seeds.
    void InstallBindings(di::Container& container) override;

private:
    std::shared_ptr<puzzle::LevelsData> levelsData;
};

}  // namespace brindlemoor::screens
