#pragma once

#include <memory>
#include <vector>

#include "merge/MergeManager.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Template.h"

namespace brindlemoor::merge {

// Offers the merge-bottle templates to its scene and the merge board to the whole game.
class MergeInstaller : public engine::Component, public di::Installer {
public:
    void SetMergeUnitPrefabs(std::vector<engine::Template> templates);
    void SetMergeManager(MergeManager& manager) { mergeManager = engine::HandleOf(manager); }

    // Throws std::logic_error, naming the count, for fewer than 16 templates, and without a board.
    void InstallBindings(di::Container& container) override;

private:
    std::shared_ptr<MergeUnitTemplateList> mergeUnitPrefabs = std::make_shared<MergeUnitTemplateList>();
    engine::Handle<MergeManager> mergeManager;
};

}  // namespace brindlemoor::merge
