#pragma once

#include <vector>

#include "kit/BaseScenelet.h"
#include "platform/core/Math.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace brindlemoor::data {
class UserData;
}

namespace brindlemoor::screens {

// Shows the chosen background (the record's `BackgroundIndex`) in the image on its own object,
// covering its container plus `oversize` on every side, sized again every frame. A change of
// background fades the image out, swaps the sprite and fades it in; a change during a fade goes on
// from the alpha the image has. It needs one sprite per background of the shop: another count is
// an error at start, naming it, and it then shows nothing.
class BackgroundShower : public kit::BaseScenelet, public di::Injectable {
public:
    static constexpr double FadeOutSeconds = 0.2;
    static constexpr double FadeInSeconds = 0.5;

    // Scene settings: index = background index.
    void SetBackgrounds(std::vector<ui::Sprite> sprites) { backgrounds = std::move(sprites); }
    void SetOversize(core::Vec2 value) { oversize = value; }

    // At once with `force`, else through the fades.
    void SetBackground(int index, bool force);

    void Inject(di::Resolver& resolver) override;
    void Start() override;
    void Update() override;

private:
    // The sprite of background `index`; an index outside the list is logged and gives none.
    const ui::Sprite* BackgroundAt(int index);
    void ShowSprite(const ui::Sprite& sprite);

    core::Vec2 oversize{};
    std::vector<ui::Sprite> backgrounds;
    data::UserData* userData = nullptr;
    engine::Handle<ui::Image> image;
};

}  // namespace brindlemoor::screens
