#include "level/ColorSortInstaller.h"

#include <stdexcept>

#include "platform/di/Container.h"

namespace brindlemoor::level {

void ColorSortInstaller::SetGlassUnitPrefabs(std::vector<engine::Template> templates) {
    glassUnitPrefabs->templates = std::move(templates);
}

void ColorSortInstaller::InstallBindings(di::Container& container) {
    if (glassUnitPrefabs->templates.empty()) {
        throw std::logic_error("ColorSortInstaller has no bottle templates to bind");
    }
    LevelManager* manager = levelManager.Get();
    if (manager == nullptr) {
        throw std::logic_error("ColorSortInstaller has no LevelManager to bind");
    }
    container.BindInstance(glassUnitPrefabs);
    container.BindInstance(*manager);
}

}  // namespace brindlemoor::level
