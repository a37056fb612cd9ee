#pragma once

#include <optional>

#include "platform/core/Math.h"
#include "platform/ui/Image.h"

namespace brindlemoor::ui {
class RectTransform;
}

namespace brindlemoor::kit {

// Alpha and sprite-shaped sizing of interface images. The sizing helpers keep the sprite's aspect
// ratio: FillInto covers the container (the image's parent unless one is given), cropping the
// sprite's longer side; FitInto fits inside it. `oversize` grows the container on every side.
// Sizes go through the size delta. A helper given no sprite uses the image's; an image without one
// is an error (std::logic_error).
struct ExtensionImage {
    static float Alpha(const ui::Image& image) { return image.Color().a; }
    static ui::Image& SetAlpha(ui::Image& image, float alpha);

    static ui::Image& FillInto(ui::Image& image, core::Vec2 oversize = {},
                               ui::RectTransform* rectTransform = nullptr,
                               const std::optional<ui::Sprite>& sprite = std::nullopt);
    static ui::Image& FitInto(ui::Image& image, core::Vec2 oversize = {},
                              ui::RectTransform* rectTransform = nullptr,
                              const std::optional<ui::Sprite>& sprite = std::nullopt);

    // The width from the height (or the height from the width) at the sprite's aspect ratio.
    static ui::Image& CorrectAspectRatioFromHeight(ui::Image& image,
                                                   const std::optional<ui::Sprite>& sprite = std::nullopt);
    static ui::Image& CorrectAspectRatioFromWidth(ui::Image& image,
                                                  const std::optional<ui::Sprite>& sprite = std::nullopt);

private:
    static ui::Image& Size(ui::Image& image, core::Vec2 oversize, ui::RectTransform* rectTransform,
                           const std::optional<ui::Sprite>& sprite, bool cover);
    static float AspectOf(const ui::Image& image, const std::optional<ui::Sprite>& sprite);
};

}  // namespace brindlemoor::kit
