/*
 * Holds the bottle templates and a handle to the board, and binds both once they pass its checks;
 * the setters must run before InstallBindings.
 */
#include "merge/MergeInstaller.h"

#include <stdexcept>
#include <string>

#include "platform/di/Container.h"

namespace brindlemoor::merge {

void MergeInstaller::SetMergeUnitPrefabs(std::vector<engine::Template> templates) {
    mergeUnitPrefabs->templates = std::move(templates);
}

void MergeInstaller::InstallBindings(di::Container& container) {
    // Both checks come before the first binding, so a failed install throws with nothing bound.
    if (mergeUnitPrefabs->templates.size() < static_cast<size_t>(MergeManager::maxSkins)) {
        throw std::logic_error("MergeInstaller needs at least 16 merge-bottle templates, has " +
                               std::to_string(mergeUnitPrefabs->templates.size()));
    }
    MergeManager* manager = mergeManager.Get();
    if (manager == nullptr) {
        throw std::logic_error("MergeInstaller has no MergeManager to bind");
    }
    container.BindInstance(mergeUnitPrefabs);
    container.Project().BindInstance(*manager);
}

}  // namespace brindlemoor::merge
