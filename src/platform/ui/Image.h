#pragma once

#include <optional>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace brindlemoor::ui {

// A sprite (or a plain colour without one) stretched over the image's rectangle and tinted by its
// colour. A filled image shows only part of it, cut along its width or height: a progress bar.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    const std::optional<ui::Sprite>& Sprite() const { return sprite; }
    void SetSprite(std::optional<ui::Sprite> value) { sprite = std::move(value); }

    Type ImageType() const { return type; }
    void SetImageType(Type value) { type = value; }
    FillMethod Fill() const { return fillMethod; }
    void SetFill(FillMethod value) { fillMethod = value; }
    // 0 to 1; values outside are clamped.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    // Fills from the right (or the top) instead of the left (or the bottom).
    bool FillFromEnd() const { return fillFromEnd; }
    void SetFillFromEnd(bool value) { fillFromEnd = value; }

    // Sizes the rectangle to the sprite's pixels; nothing without a sprite.
    void SetNativeSize();

    void PopulateMesh(UiMesh& mesh) const override;
    render::TextureId Build(UiMesh& mesh, DrawResources& resources) const override;

private:
    std::optional<ui::Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool fillFromEnd = false;
};

}  // namespace brindlemoor::ui
