#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/TextCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::ui {
namespace {

float Offset(Text::Align align, float room) {
    switch (align) {
        case Text::Align::Start:
            return 0;
        case Text::Align::Middle:
            return room / 2;
        case Text::Align::End:
            return room;
    }
    return 0;
}

// The wrapped lines line up as the text does in its rectangle.
render::LineAlign Lines(Text::Align align) {
    switch (align) {
        case Text::Align::Start:
            return render::LineAlign::Left;
        case Text::Align::Middle:
            return render::LineAlign::Centre;
        case Text::Align::End:
            return render::LineAlign::Right;
    }
    return render::LineAlign::Left;
}

}  // namespace

Text::Text() {
    SetRaycastTarget(false);
}

void Text::SetAlignment(Align horizontalAlign, Align verticalAlign) {
    horizontal = horizontalAlign;
    vertical = verticalAlign;
}

ui::Rect Text::Placement(core::Vec2 size) const {
    const ui::Rect area = Rect().LocalRect();
    return {area.x + Offset(horizontal, area.width - size.x), area.y + Offset(vertical, area.height - size.y),
            size.x, size.y};
}

render::TextStyle Text::Style() const {
    const ui::Canvas* canvas = Canvas();
    const float scale = canvas == nullptr ? 1 : canvas->ScaleFactor();
    return {font, std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale))),
            wraps ? static_cast<int>(std::lround(Rect().Size().x * scale)) : 0, Lines(horizontal)};
}

render::TextureId Text::Build(UiMesh& mesh, DrawResources& resources) const {
    mesh.Clear();
    if (text.empty()) {
        return {};
    }
    const ui::Canvas* canvas = Canvas();
    const float scale = canvas == nullptr ? 1 : canvas->ScaleFactor();
    const render::TextImage& image = resources.texts.Get(Style(), text);
    if (image.texture.IsNull()) {
        return {};
    }
    mesh.AddQuad(Placement(image.size * (1 / scale)), DrawnColor());
    return image.texture;
}

}  // namespace brindlemoor::ui
