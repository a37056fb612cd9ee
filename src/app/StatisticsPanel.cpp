/*
 * Builds a bar of four numbers with captions and draws its background. RegisterStatisticsSprites
 * stores the rounded bar under the name in Sprite, and AddStatisticsPanel names the same sprite
 * for its image, so the two must agree on both name and size. AddFigure makes one cell per column
 * and returns its number text; the four texts then go to a StatisticsShower on the panel.
 */
#include "app/StatisticsPanel.h"

#include <array>
#include <string>

#include "app/InterfaceParts.h"
#include "kit/ui/LocalizedText.h"
#include "level/ArtShapes.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/StatisticsShower.h"

// Named apart, so the app compiles as one unity file with the other scenes' helpers.
namespace brindlemoor::app::statistics_panel {
namespace {

constexpr core::Vec2 PanelSize{960, 120};
constexpr float FromCentre = 494;  // between the title and the top of the merge board
constexpr const char* Sprite = "main/statistics";

// Columns count from 0 at the left edge. Each cell is 960 / 4 = 240 wide, so the centres lie at
// 120, 360, 600 and 840. The returned reference is to the number, not the caption, because the
// number is what changes later.
ui::Text& AddFigure(engine::GameObject& panel, int column, const std::string& captionTerm) {
    const float width = PanelSize.x / 4;
    auto& cell = panel.AddChild("Figure-" + std::to_string(column + 1));
    PlaceAnchored(cell, {0, 0.5f}, {width * (static_cast<float>(column) + 0.5f), 0}, {width, PanelSize.y});
    auto& value = cell.AddChild("Value");
    PlaceAnchored(value, {0.5f, 1}, {0, -40}, {width, 60});
    auto& number = value.AddComponent<ui::Text>();
    number.SetFontSize(56);
    number.SetColor(Cream);
    number.SetAlignment(ui::Text::Align::Middle, ui::Text::Align::Middle);
    number.SetValue("0");
    auto& caption = cell.AddChild("Caption");
    PlaceAnchored(caption, {0.5f, 0}, {0, 27}, {width - 12, 36});
    AddText(caption, captionTerm, 28, {1, 0.95f, 0.85f, 0.8f});
    return number;
}

}  // namespace
}  // namespace brindlemoor::app::statistics_panel

namespace brindlemoor::app {

using namespace statistics_panel;

void RegisterStatisticsSprites(render::SpriteLibrary& sprites) {
    // The shape is 8 smaller than the sprite each way, 952 by 112, which leaves a margin of 4 on
    // every side for the outline of width 3.
    render::Shape bar = level::RoundedRectShape(PanelSize * 0.5f, PanelSize - core::Vec2{8, 8}, 36,
                                                {0.10f, 0.08f, 0.20f, 0.5f}, {0.06f, 0.05f, 0.14f, 0.6f});
    bar.outlineWidth = 3;
    bar.outlineColor = {1, 0.95f, 0.85f, 0.35f};
    sprites.Register(Sprite, {PanelSize, {bar}, 100});
}

void AddStatisticsPanel(engine::GameObject& screen) {
    auto& panel = screen.AddChild("Statistics");
    PlaceAnchored(panel, {0.5f, 0.5f}, {0, FromCentre}, PanelSize);
    panel.AddComponent<ui::Image>().SetSprite(ui::Sprite{Sprite, PanelSize});
    ui::Text& levels = AddFigure(panel, 0, "Main/statsLevels");
    ui::Text& atMinimum = AddFigure(panel, 1, "Main/statsMinimum");
    ui::Text& streak = AddFigure(panel, 2, "Main/statsStreak");
    ui::Text& best = AddFigure(panel, 3, "Main/statsBest");
    ui::MakeDecorative(panel);
    // The order here must match the captions above, as the texts are told apart by position alone.
    panel.AddComponent<screens::StatisticsShower>().SetValues({levels, atMinimum, streak, best});
}

}  // namespace brindlemoor::app
