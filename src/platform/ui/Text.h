#pragma once

#include <string>

#include "platform/render/TextRasterizer.h"
#include "platform/ui/Graphic.h"

namespace brindlemoor::ui {

// A label: one text in one of the game's fonts, tinted by the label's colour and placed in its
// rectangle by its alignment. Sizes are in the canvas's reference pixels; the text is drawn at the
// screen's own scale, so it stays sharp on any screen. A label catches no presses unless told.
class Text : public Graphic {
public:
    enum class Align { Start, Middle, End };  // left/bottom, centre, right/top

    Text();

    const std::string& Value() const { return text; }
    void SetValue(std::string value) { text = std::move(value); }
    int FontSize() const { return fontSize; }
    void SetFontSize(int value) { fontSize = value; }
    const std::string& Font() const { return font; }
    void SetFont(std::string value) { font = std::move(value); }
    Align Horizontal() const { return horizontal; }
    Align Vertical() const { return vertical; }
    void SetAlignment(Align horizontalAlign, Align verticalAlign);
    // Breaks lines at the rectangle's width.
    bool Wraps() const { return wraps; }
    void SetWraps(bool value) { wraps = value; }

    // Where a text of `size` (reference pixels) sits in the rectangle under this alignment.
    ui::Rect Placement(core::Vec2 size) const;
    // How the text is drawn now: at the canvas's scale, wrapped at the rectangle's width if it wraps.
    render::TextStyle Style() const;

    void PopulateMesh(UiMesh& mesh) const override { mesh.Clear(); }
    render::TextureId Build(UiMesh& mesh, DrawResources& resources) const override;

private:
    std::string text;
    int fontSize = 48;
    std::string font = "Bold";
    Align horizontal = Align::Middle;
    Align vertical = Align::Middle;
    bool wraps = false;
};

}  // namespace brindlemoor::ui
