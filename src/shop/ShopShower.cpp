/*
 * Keeps the shop's coins label and backdrop in step with the player's record.
 */
#include "shop/ShopShower.h"

#include <string>

#include "data/UserData.h"
#include "kit/ui/LocalizedText.h"
#include "platform/core/LogicalScreen.h"
#include "platform/di/Container.h"
#include "platform/ui/Image.h"
#include "shop/BackgroundArt.h"

namespace brindlemoor::shop {

void ShopShower::SetCoinsLabel(kit::LocalizedText& label) {
    coinsLabel = engine::HandleOf(label);
}

void ShopShower::SetBackdrop(ui::Image& image) {
    backdrop = engine::HandleOf(image);
}

void ShopShower::Inject(di::Resolver& resolver) {
    userData = &resolver.Resolve<data::UserData>();
}

// Inject must have run before this, as the record is read through the pointer it sets.
void ShopShower::Start() {
    Subscribe(userData->Coins().AsObservable(), [this](const std::int32_t& coins) {
        // Label and image are held by handle, so a change that comes after one of them is gone is
        // passed over.
        if (kit::LocalizedText* label = coinsLabel.Get()) {
            label->SetTerm("Shop/coins", {std::to_string(coins)});
        }
    });
    Subscribe(userData->BackgroundIndex().AsObservable(), [this](const std::int32_t& index) {
        if (ui::Image* image = backdrop.Get()) {
            // Drawn at the logical screen's size, so a new background covers the same area.
            image->SetSprite(ui::Sprite{BackgroundSpriteName(index), core::LogicalScreenSize});
        }
    });
}

}  // namespace brindlemoor::shop
