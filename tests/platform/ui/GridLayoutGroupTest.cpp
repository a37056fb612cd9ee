#include "platform/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::ui {
namespace {

using Grid = GridLayoutGroup;

class GridLayoutGroupTest : public ::testing::Test {
protected:
    void SetUp() override { world.Engine().Scenes().CreateScene("Test"); }

    // `count` children of `parent`, plus an inactive one among them that the grid leaves out.
    std::vector<RectTransform*> Cards(engine::GameObject& parent, int count) {
        std::vector<RectTransform*> cards;
        for (int i = 0; i < count; ++i) {
            if (i == 2) {
                auto& hidden = parent.AddChild("Hidden");
                hidden.AddComponent<RectTransform>().SetSizeDelta({7, 7});
                hidden.SetActive(false);
            }
            cards.push_back(&parent.AddChild("Card " + std::to_string(i + 1)).AddComponent<RectTransform>());
        }
        return cards;
    }

    testing::TestWorld world;
};

TEST_F(GridLayoutGroupTest, CellsFillRowsFromTheStartCornerAndTheBlockFollowsTheAlignment) {
    auto& object = world.Engine().CreateObject("Cards");
    auto& self = object.AddComponent<RectTransform>();
    self.SetSizeDelta({400, 300});  // centred: x from -200 to 200, y from -150 to 150
    auto& grid = object.AddComponent<Grid>();
    const std::vector<RectTransform*> cards = Cards(object, 5);
    grid.SetSpacing({10, 20});
    grid.SetPadding({.left = 5, .top = 7});

    struct Case {
        std::string name;
        core::Vec2 cell;
        int columns;  // 0: as many as fit
        Grid::Corner corner;
        Grid::Alignment alignment;
        std::vector<core::Vec2> topLeft;  // of each card, from the group's top-left corner, y down
    };
    for (const Case& c : {
             Case{"three columns",
                  {100, 50},
                  3,
                  Grid::Corner::UpperLeft,
                  Grid::Alignment::UpperLeft,
                  {{5, 7}, {115, 7}, {225, 7}, {5, 77}, {115, 77}}},
             Case{"from the upper right",
                  {100, 50},
                  3,
                  Grid::Corner::UpperRight,
                  Grid::Alignment::UpperLeft,
                  {{225, 7}, {115, 7}, {5, 7}, {225, 77}, {115, 77}}},
             Case{"from the lower left",
                  {100, 50},
                  3,
                  Grid::Corner::LowerLeft,
                  Grid::Alignment::UpperLeft,
                  {{5, 77}, {115, 77}, {225, 77}, {5, 7}, {115, 7}}},
             Case{"centred in the padded area",
                  {100, 50},
                  3,
                  Grid::Corner::UpperLeft,
                  Grid::Alignment::MiddleCenter,
                  {{42.5f, 93.5f}, {152.5f, 93.5f}, {262.5f, 93.5f}, {42.5f, 163.5f}, {152.5f, 163.5f}}},
             Case{"as many columns as fit, one row",
                  {60, 50},
                  0,
                  Grid::Corner::UpperLeft,
                  Grid::Alignment::LowerRight,
                  {{60, 250}, {130, 250}, {200, 250}, {270, 250}, {340, 250}}},
             Case{"as many as fit: three of 120",
                  {120, 50},
                  0,
                  Grid::Corner::LowerRight,
                  Grid::Alignment::UpperLeft,
                  {{265, 77}, {135, 77}, {5, 77}, {265, 7}, {135, 7}}},
         }) {
        grid.SetCellSize(c.cell);
        if (c.columns > 0) {
            grid.SetFixedColumnCount(c.columns);
        } else {
            grid.SetFlexibleColumns();
        }
        grid.SetStartCorner(c.corner);
        grid.SetChildAlignment(c.alignment);
        self.RebuildLayout();
        for (size_t i = 0; i < cards.size(); ++i) {
            const core::Vec3 corner = cards[i]->WorldCorners()[1];
            EXPECT_NEAR(corner.x, -200 + c.topLeft[i].x, 1e-3) << c.name << ", card " << i + 1;
            EXPECT_NEAR(corner.y, 150 - c.topLeft[i].y, 1e-3) << c.name << ", card " << i + 1;
            EXPECT_EQ(cards[i]->Size(), c.cell) << c.name;
        }
    }
    EXPECT_THROW(grid.SetFixedColumnCount(0), std::invalid_argument);
}

TEST_F(GridLayoutGroupTest, AGridThatFitsItsRowsTakesItsPlaceInAColumnAtEachFrame) {
    auto& canvasObject = world.Engine().CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    auto& page = canvasObject.AddChild("Page");
    auto& pageRect = page.AddComponent<RectTransform>();
    pageRect.SetAnchors({0, 1}, {1, 1});
    pageRect.SetPivot({0.5f, 1});
    auto& column = page.AddComponent<LayoutGroup>();
    column.SetFitsContent(true);
    page.AddChild("Header").AddComponent<RectTransform>().SetSizeDelta({0, 40});
    auto& gridObject = page.AddChild("Grid");
    gridObject.AddComponent<RectTransform>();
    auto& grid = gridObject.AddComponent<Grid>();
    grid.SetCellSize({100, 100});
    grid.SetSpacing({10, 10});
    grid.SetPadding({.top = 10, .bottom = 10});
    grid.SetFixedColumnCount(2);
    grid.SetFitsContent(true);
    const std::vector<RectTransform*> cards = Cards(gridObject, 3);

    world.RunFrame();
    auto& gridRect = *gridObject.GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(gridRect.Size().y, 10 + 100 + 10 + 100 + 10) << "two rows";
    EXPECT_FLOAT_EQ(pageRect.Size().y, 40 + 230) << "the column sees the grid's fitted height";
    EXPECT_FLOAT_EQ(cards[2]->WorldCorners()[1].y, gridRect.WorldCorners()[1].y - 120);

    cards[2]->GameObject().SetActive(false);
    world.RunFrame();
    EXPECT_FLOAT_EQ(pageRect.Size().y, 40 + 120) << "one row left";
}

}  // namespace
}  // namespace brindlemoor::ui
