/*
 * Keeps the image on its object in step with the record's background index. Start shows the saved
 * background at once and then subscribes, so later values reach SetBackground and its fades, while
 * Update refits the image every frame.
 */
#include "screens/BackgroundShower.h"

#include <string>

#include "data/UserData.h"
#include "kit/ui/ExtensionImage.h"
#include "platform/di/Container.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "shop/BackgroundArt.h"

namespace brindlemoor::screens {

void BackgroundShower::Inject(di::Resolver& resolver) {
    userData = &resolver.Resolve<data::UserData>();
}

void BackgroundShower::Start() {
    if (backgrounds.size() != static_cast<size_t>(shop::BackgroundCount)) {
        kit::DebugFormat::LogError<BackgroundShower>(
            this, "needs " + std::to_string(shop::BackgroundCount) +
                      " backgrounds, one per background of the shop, but has " +
                      std::to_string(backgrounds.size()));
        // Leaves before the image is found or the subscription made, so Update and SetBackground
        // then have no image and do nothing.
        return;
    }
    if (auto* own = GetComponent<ui::Image>()) {
        image = engine::HandleOf(*own);
    }
    SetBackground(userData->BackgroundIndex().Value(), true);
    // The current value comes at once, so one fade to the same background runs right after start.
    Subscribe(userData->BackgroundIndex().AsObservable(),
              [this](const std::int32_t& index) { SetBackground(index, false); });
}

void BackgroundShower::Update() {
    // Refitting each frame follows changes of the container and also replaces the native size that
    // ShowSprite sets.
    if (ui::Image* live = image.Get(); live != nullptr && live->Sprite().has_value()) {
        kit::ExtensionImage::FillInto(*live, oversize);
    }
}

// The pointer leads into `backgrounds`, so it is good only until SetBackgrounds replaces the list.
const ui::Sprite* BackgroundShower::BackgroundAt(int index) {
    if (index < 0 || static_cast<size_t>(index) >= backgrounds.size()) {
        kit::DebugFormat::LogError<BackgroundShower>(this, "there is no background " + std::to_string(index));
        return nullptr;
    }
    return &backgrounds[static_cast<size_t>(index)];
}

void BackgroundShower::ShowSprite(const ui::Sprite& sprite) {
    if (ui::Image* live = image.Get()) {
        live->SetSprite(sprite);
        live->SetNativeSize();
    }
}

void BackgroundShower::SetBackground(int index, bool force) {
    ui::Image* live = image.Get();
    const ui::Sprite* sprite = BackgroundAt(index);
    if (live == nullptr || sprite == nullptr) {
        return;
    }
    if (force) {
        ShowSprite(*sprite);
        live->SetColor(core::Color::White());
        return;
    }
    // The image's own tweens: a new change stops the old fade where it is.
    const tween::TweenId fadeId(static_cast<const void*>(live));
    tween::TweenManager::RequireCurrent("the background's fades").Kill(fadeId);
    // The getter and setter use the handle without a null check, so both tweens must stay bound to
    // `alive`.
    const auto getColor = [handle = image] { return handle.Get()->Color(); };
    const auto setColor = [handle = image](core::Color color) { handle.Get()->SetColor(color); };
    const auto alive = [handle = image] { return handle.IsAlive(); };
    tween::Sequence fade({.id = fadeId});
    // The sprite is swapped at the end of the first tween, when alpha is 0, so the change itself
    // is not seen. `chosen` is a copy because the list could be replaced during the fade. A fade
    // cut off at alpha 0.4 still takes the full 0.2 seconds to go from 0.4 to 0.
    fade.Append(
            tween::Tween::To<core::Color>(getColor, setColor, {1, 1, 1, 0}, FadeOutSeconds,
                                          {.onComplete = [this, chosen = *sprite] { ShowSprite(chosen); }})
                .BindTarget(alive))
        .Append(tween::Tween::To<core::Color>(getColor, setColor, core::Color::White(), FadeInSeconds)
                    .BindTarget(alive));
    Play(std::move(fade));
}

}  // namespace brindlemoor::screens
