#pragma once

#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"

namespace brindlemoor::data {
class UserData;
}
namespace brindlemoor::kit {
class LocalizedText;
}
namespace brindlemoor::ui {
class Image;
}

namespace brindlemoor::shop {

// Shows the player's coins and chosen background on the shop: its coins label and its backdrop
// follow the record's properties, so a choice shows behind the cards at once.
class ShopShower : public kit::BaseScenelet, public di::Injectable {
public:
    void SetCoinsLabel(kit::LocalizedText& label);
    void SetBackdrop(ui::Image& image);

    void Inject(di::Resolver& resolver) override;
    void Start() override;

private:
    data::UserData* userData = nullptr;
    engine::Handle<kit::LocalizedText> coinsLabel;
    engine::Handle<ui::Image> backdrop;
};

}  // namespace brindlemoor::shop
