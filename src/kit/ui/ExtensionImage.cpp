#include "kit/ui/ExtensionImage.h"

#include <stdexcept>

#include "kit/ui/ExtensionComponentUI.h"
#include "kit/ui/ExtensionRectTransform.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::kit {

ui::Image& ExtensionImage::SetAlpha(ui::Image& image, float alpha) {
    core::Color color = image.Color();
    color.a = alpha;
    image.SetColor(color);
    return image;
}

float ExtensionImage::AspectOf(const ui::Image& image, const std::optional<ui::Sprite>& sprite) {
    const std::optional<ui::Sprite>& used = sprite ? sprite : image.Sprite();
    if (!used || used->size.x <= 0 || used->size.y <= 0) {
        throw std::logic_error("Image '" + image.GameObject().Name() + "' has no sprite with a size to fit");
    }
    return used->size.x / used->size.y;
}

ui::Image& ExtensionImage::Size(ui::Image& image, core::Vec2 oversize, ui::RectTransform* rectTransform,
                                const std::optional<ui::Sprite>& sprite, bool cover) {
    const float aspect = AspectOf(image, sprite);
    const ui::RectTransform& container =
        rectTransform != nullptr ? *rectTransform : ExtensionComponentUI::ParentRectTransform(image);
    const core::Vec2 size = container.Size();
    const float width = size.x + 2 * oversize.x;
    const float height = size.y + 2 * oversize.y;
    // Covering follows the height when the sprite is the wider; fitting when it is the narrower.
    const bool byHeight = cover ? aspect >= size.x / size.y : aspect <= size.x / size.y;
    ui::RectTransform& rect = image.Rect();
    if (byHeight) {
        ExtensionRectTransform::SetWidth(rect, aspect * height);
        ExtensionRectTransform::SetHeight(rect, height);
    } else {
        ExtensionRectTransform::SetWidth(rect, width);
        ExtensionRectTransform::SetHeight(rect, width / aspect);
    }
    return image;
}

ui::Image& ExtensionImage::FillInto(ui::Image& image, core::Vec2 oversize, ui::RectTransform* rectTransform,
                                    const std::optional<ui::Sprite>& sprite) {
    return Size(image, oversize, rectTransform, sprite, true);
}

ui::Image& ExtensionImage::FitInto(ui::Image& image, core::Vec2 oversize, ui::RectTransform* rectTransform,
                                   const std::optional<ui::Sprite>& sprite) {
    return Size(image, oversize, rectTransform, sprite, false);
}

ui::Image& ExtensionImage::CorrectAspectRatioFromHeight(ui::Image& image,
                                                        const std::optional<ui::Sprite>& sprite) {
    ui::RectTransform& rect = image.Rect();
    ExtensionRectTransform::SetWidth(rect, AspectOf(image, sprite) * ExtensionRectTransform::Height(rect));
    return image;
}

ui::Image& ExtensionImage::CorrectAspectRatioFromWidth(ui::Image& image,
                                                       const std::optional<ui::Sprite>& sprite) {
    ui::RectTransform& rect = image.Rect();
    ExtensionRectTransform::SetHeight(rect, ExtensionRectTransform::Width(rect) / AspectOf(image, sprite));
    return image;
}

}  // namespace brindlemoor::kit
