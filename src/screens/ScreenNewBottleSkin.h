#pragma once

#include <vector>

#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace brindlemoor::merge {
class MergeManager;
}

namespace brindlemoor::screens {

// Presents a bottle skin the merge board has just unlocked: on each unlock it writes the line
// "New bottle skin unlocked - L", puts skin L's sprite in its image and shows the view on its own
// object (a level without a sprite only writes the line). It listens from its injection for as
// long as it lives, so also while the view and its object are hidden, as they are authored.
class ScreenNewBottleSkin : public kit::BaseScenelet, public di::Injectable {
public:
    // Scene settings: index = bottle level.
    void SetSkinImage(ui::Image& image) { imgSkin = engine::HandleOf(image); }
    void SetSkins(std::vector<ui::Sprite> sprites) { skins = std::move(sprites); }

    void Inject(di::Resolver& resolver) override;

private:
    void OnUnlocked(int level);

    engine::Handle<ui::Image> imgSkin;
    std::vector<ui::Sprite> skins;
    merge::MergeManager* mergeManager = nullptr;
};

}  // namespace brindlemoor::screens
