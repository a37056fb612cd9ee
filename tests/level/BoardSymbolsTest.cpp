#include "level/BoardSymbols.h"

#include <cmath>

#include "data/prefs/SymbolsPreference.h"
#include "level/GlassClips.h"
#include "level/LevelContent.h"
#include "level/StreamSymbol.h"
#include "level/fixture/LevelPlayFixture.h"
#include "platform/engine/GameObject.h"

namespace brindlemoor::level::testing {
namespace {

using Data = puzzle::History::Data;

class BoardSymbolsTest : public LevelPlayFixture {
protected:
    void AddToScene(engine::Scene& scene) override {
        auto& symbols = scene.CreateObject("Symbols").AddComponent<BoardSymbols>();
        symbols.SetLevelManager(*manager);
        symbols.SetPalette(palette);
    }

    static void SetShown(bool shown) { data::SymbolsPreference().SetValue(shown); }

    // Every drawn symbol of the bottle sits in its own band of liquid, between the band's surfaces,
    // and fits into the bottle sideways; returns the symbols, bottom first.
    std::vector<int> SymbolsInTheirBands(GlassUnit& glass) {
        GlassLiquid& liquid = *glass.Liquid();
        const std::vector<GlassLiquid::SymbolPlacement> placements = liquid.SymbolPlacements();
        const std::vector<float> surfaces = liquid.Surfaces();
        const std::vector<core::Vec2> interior = liquid.WorldInterior();
        float low = 1e9f, left = 1e9f, right = -1e9f;
        for (core::Vec2 point : interior) {
            low = std::min(low, point.y);
            left = std::min(left, point.x);
            right = std::max(right, point.x);
        }
        std::vector<int> symbols;
        for (const GlassLiquid::SymbolPlacement& placement : placements) {
            // The band whose heights hold the symbol's centre.
            size_t band = 0;
            while (band < surfaces.size() && surfaces[band] < placement.centre.y) {
                ++band;
            }
            EXPECT_LT(band, surfaces.size()) << "a symbol above the liquid";
            if (band >= surfaces.size()) {
                continue;
            }
            const float bottom = band == 0 ? low : surfaces[band - 1];
            EXPECT_GE(placement.centre.y - placement.size / 2, bottom - 1e-3f);
            EXPECT_LE(placement.centre.y + placement.size / 2, surfaces[band] + 1e-3f);
            EXPECT_GE(placement.centre.x - placement.size / 2, left);
            EXPECT_LE(placement.centre.x + placement.size / 2, right);
            symbols.push_back(placement.symbol);
        }
        return symbols;
    }

    // The palette indices of the bottle's full layers, bottom first.
    std::vector<int> PaletteIndices(const GlassUnit& glass) const {
        std::vector<int> indices;
        for (int i = 0; i < glass.CountOfFullLayers(); ++i) {
            indices.push_back(PaletteIndexOf(palette, {glass.GetColor(i), glass.GetEmission(i)}));
        }
        return indices;
    }
};

TEST_F(BoardSymbolsTest, EveryLayerShowsItsLiquidsSymbolWhileThePreferenceIsOn) {
    StartLevel(3);
    world->RunFrame();
    for (GlassUnit* glass : manager->GlassInstaces()) {
        EXPECT_EQ(glass->Liquid()->Symbols(), nullptr) << "off until the player turns them on";
        EXPECT_TRUE(glass->Liquid()->SymbolPlacements().empty());
    }

    SetShown(true);
    world->RunFrame();
    int layers = 0;
    for (GlassUnit* glass : manager->GlassInstaces()) {
        EXPECT_EQ(SymbolsInTheirBands(*glass), PaletteIndices(*glass));
        layers += glass->CountOfFullLayers();
    }
    EXPECT_GT(layers, 8);

    SetShown(false);
    world->RunFrame();
    for (GlassUnit* glass : manager->GlassInstaces()) {
        EXPECT_TRUE(glass->Liquid()->SymbolPlacements().empty()) << "hidden the frame after";
    }
}

// While a bottle tilts and pours, its symbols stay in their draining bands and the target's rising
// band takes the poured liquid's symbol.
TEST_F(BoardSymbolsTest, SymbolsMoveWithTheLiquidDuringAPour) {
    SetShown(true);
    StartLevel(1);
    const Data step = manager->AutocompleteSteps().at(0);
    GlassUnit& from = Glass(step.fromBottleIndex);
    GlassUnit& to = Glass(step.toBottleIndex);
    const std::vector<int> fromBefore = PaletteIndices(from);
    const std::vector<int> toBefore = PaletteIndices(to);
    const int poured = PaletteIndexOf(palette, {step.color, step.emission});
    Tap(step.fromBottleIndex);
    Tap(step.toBottleIndex);

    world->AdvanceMilliseconds(FlowMilliseconds(step.colorLayers) * 0.75);
    const engine::Transform* body = from.Transform().FindChild("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_GT(std::abs(body->LocalEulerAngles().z), 30) << "the source is tilted";
    const std::vector<int> fromDuring = SymbolsInTheirBands(from);
    ASSERT_FALSE(fromDuring.empty());
    EXPECT_TRUE(std::equal(fromDuring.begin(), fromDuring.end(), fromBefore.begin()))
        << "the source keeps its symbols from the bottom while the top drains";
    const std::vector<int> toDuring = SymbolsInTheirBands(to);
    ASSERT_GT(toDuring.size(), toBefore.size()) << "the rising band shows its symbol";
    EXPECT_EQ(toDuring.back(), poured);

    const StreamSymbol* stream = from.GameObject().GetComponentInChildren<StreamSymbol>();
    ASSERT_NE(stream, nullptr);
    const std::optional<GlassLiquid::SymbolPlacement> onStream = stream->Placement();
    ASSERT_TRUE(onStream.has_value()) << "the stream shows the poured liquid's symbol";
    EXPECT_EQ(onStream->symbol, poured);
    const std::vector<float> surfaces = to.Liquid()->Surfaces();
    EXPECT_GT(onStream->centre.y, surfaces.back()) << "above the liquid it falls into";
    EXPECT_NEAR(onStream->centre.x, to.Transform().Position().x, 1.5f) << "over the bottle it falls into";

    ASSERT_TRUE(RunUntil([&] { return !from.IsStreaming(); }));
    EXPECT_FALSE(stream->Placement().has_value()) << "gone with the stream";
}

}  // namespace
}  // namespace brindlemoor::level::testing
