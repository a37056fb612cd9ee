#pragma once

#include <memory>

#include "level/LevelManager.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace brindlemoor::level {

// Offers the bottle templates and the level controller to the components of the scene.
class ColorSortInstaller : public engine::Component, public di::Installer {
public:
    void SetGlassUnitPrefabs(std::vector<engine::Template> templates);
    void SetLevelManager(LevelManager& manager) { levelManager = engine::HandleOf(manager); }

    // Throws std::logic_error when the templates or the controller are missing.
    void InstallBindings(di::Container& container) override;

private:
    std::shared_ptr<GlassTemplateList> glassUnitPrefabs = std::make_shared<GlassTemplateList>();
    engine::Handle<LevelManager> levelManager;
};

}  // namespace brindlemoor::level
