#include "level/GlassLiquid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/engine/Transform.h"
#include "platform/render/DrawEmitter.h"
#include "platform/render/SpriteLibrary.h"

namespace brindlemoor::level {
namespace {

constexpr int Layers = 4;
constexpr float FullLayer = 2.0f;
constexpr int CornerPoints = 8;
constexpr std::array<const char*, Layers> ColorNames{"color_1", "color_2", "color_3", "color_4"};
constexpr std::array<const char*, Layers> EmissionNames{"emission_1", "emission_2", "emission_3",
                                                        "emission_4"};
constexpr std::array<const char*, Layers> FullnessNames{"Y_1", "Y_2", "Y_3", "Y_4"};

// Keeps the part of `polygon` on one side of the horizontal line y = height: below it when
// `below`, else above it.
void CutAt(const std::vector<core::Vec2>& polygon, float height, bool below, std::vector<core::Vec2>& out) {
    out.clear();
    const size_t count = polygon.size();
    for (size_t i = 0; i < count; ++i) {
        const core::Vec2 a = polygon[i];
        const core::Vec2 b = polygon[(i + 1) % count];
        const bool aIn = below ? a.y <= height : a.y >= height;
        const bool bIn = below ? b.y <= height : b.y >= height;
        if (aIn) {
            out.push_back(a);
        }
        if (aIn != bIn) {
            const float t = (height - a.y) / (b.y - a.y);
            out.push_back({a.x + (b.x - a.x) * t, height});
        }
    }
}

float Area(const std::vector<core::Vec2>& polygon) {
    float twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const core::Vec2 a = polygon[i];
        const core::Vec2 b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

// Symbols fill this share of their band's height and width, up to a size that leaves a full layer's
// liquid visible around them, and are left out below a size too small to make out.
constexpr float SymbolShareOfBand = 0.8f;
constexpr float LargestSymbol = 1.6f;
constexpr float SmallestSymbol = 0.6f;

core::Vec2 Centroid(const std::vector<core::Vec2>& polygon) {
    float twice = 0;
    core::Vec2 sum;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const core::Vec2 a = polygon[i];
        const core::Vec2 b = polygon[(i + 1) % polygon.size()];
        const float cross = a.x * b.y - b.x * a.y;
        twice += cross;
        sum = sum + (a + b) * cross;
    }
    if (std::abs(twice) < 1e-8f) {
        return polygon.front();
    }
    return sum * (1 / (3 * twice));
}

// The width of a convex polygon along the horizontal line at `height`.
float WidthAt(const std::vector<core::Vec2>& polygon, float height) {
    float left = 1e9f;
    float right = -1e9f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const core::Vec2 a = polygon[i];
        const core::Vec2 b = polygon[(i + 1) % polygon.size()];
        if ((a.y - height) * (b.y - height) > 0 || a.y == b.y) {
            continue;
        }
        const float x = a.x + (b.x - a.x) * (height - a.y) / (b.y - a.y);
        left = std::min(left, x);
        right = std::max(right, x);
    }
    return right > left ? right - left : 0.0f;
}

core::Color Lit(core::Color color, core::Color emission, float amount) {
    auto channel = [](float value) { return std::clamp(value, 0.0f, 1.0f); };
    return {channel(color.r + emission.r * amount), channel(color.g + emission.g * amount),
            channel(color.b + emission.b * amount), color.a};
}

}  // namespace

void GlassLiquid::SetInterior(core::Vec2 centre, core::Vec2 extent, float radius) {
    interiorCentre = centre;
    interiorSize = extent;
    interiorRadius = std::clamp(radius, 0.0f, std::min(extent.x, extent.y) / 2);
    localInterior.clear();
    const core::Vec2 half = extent * 0.5f;
    const std::array<core::Vec2, 4> corners{core::Vec2{half.x - interiorRadius, half.y - interiorRadius},
                                            core::Vec2{-half.x + interiorRadius, half.y - interiorRadius},
                                            core::Vec2{-half.x + interiorRadius, -half.y + interiorRadius},
                                            core::Vec2{half.x - interiorRadius, -half.y + interiorRadius}};
    // Counter-clockwise, a quarter circle at each corner.
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= CornerPoints; ++step) {
            const float angle = (static_cast<float>(corner) + static_cast<float>(step) / CornerPoints) *
                                std::numbers::pi_v<float> / 2;
            localInterior.push_back(
                {centre.x + corners[static_cast<size_t>(corner)].x + interiorRadius * std::cos(angle),
                 centre.y + corners[static_cast<size_t>(corner)].y + interiorRadius * std::sin(angle)});
        }
    }
}

std::vector<GlassLiquid::Band> GlassLiquid::Bands() const {
    std::vector<Band> bands;
    int full = 0;
    for (int i = 0; i < Layers; ++i) {
        const float amount = std::clamp(Material().GetVector(FullnessNames[i]).x / FullLayer, 0.0f, 1.0f);
        if (amount <= 0) {
            break;
        }
        bands.push_back({amount, Material().GetColor(ColorNames[i]), Material().GetColor(EmissionNames[i])});
        full = i + 1;
    }
    const render::Vector4 flow = Material().GetVector(FlowProperty);
    float drained = std::max(0.0f, flow.x);
    while (drained > 0 && !bands.empty()) {
        const float taken = std::min(drained, bands.back().amount);
        bands.back().amount -= taken;
        drained -= taken;
        if (bands.back().amount <= 1e-4f) {
            bands.pop_back();
        }
    }
    float rising = std::max(0.0f, flow.y);
    for (int i = full; i < Layers && rising > 0; ++i) {
        const float amount = std::min(rising, 1.0f);
        bands.push_back({amount, Material().GetColor(ColorNames[i]), Material().GetColor(EmissionNames[i])});
        rising -= amount;
    }
    return bands;
}

float GlassLiquid::LayerArea() {
    // Four full layers fill the interior up to the height of its straight sides' top.
    const engine::Affine& toWorld = worldMatrix.Get(Transform());
    const core::Vec3 origin = toWorld.TransformPoint({0, 0, 0});
    const core::Vec3 unitX = toWorld.TransformPoint({1, 0, 0});
    const core::Vec3 unitY = toWorld.TransformPoint({0, 1, 0});
    const float determinant =
        std::abs((unitX.x - origin.x) * (unitY.y - origin.y) - (unitX.y - origin.y) * (unitY.x - origin.x));
    std::vector<core::Vec2> below;
    CutAt(localInterior, interiorCentre.y + interiorSize.y / 2 - interiorRadius * 0.35f, true, below);
    return Area(below) * determinant / Layers;
}

std::vector<core::Vec2> GlassLiquid::WorldInterior() {
    const engine::Affine& toWorld = worldMatrix.Get(Transform());
    std::vector<core::Vec2> points;
    points.reserve(localInterior.size());
    for (core::Vec2 local : localInterior) {
        const core::Vec3 at = toWorld.TransformPoint({local.x, local.y, 0});
        points.push_back({at.x, at.y});
    }
    return points;
}

std::vector<float> GlassLiquid::Surfaces() {
    std::vector<float> surfaces;
    const std::vector<Band> bands = Bands();
    if (bands.empty() || localInterior.empty()) {
        return surfaces;
    }
    world = WorldInterior();
    float low = world[0].y;
    float high = world[0].y;
    for (core::Vec2 point : world) {
        low = std::min(low, point.y);
        high = std::max(high, point.y);
    }
    const float layerArea = LayerArea();
    float volume = 0;
    float from = low;
    for (const Band& band : bands) {
        volume += band.amount * layerArea;
        // The height below which the interior holds `volume`: area grows with height, so halve.
        float top = high;
        float bottom = from;
        for (int step = 0; step < 24; ++step) {
            const float middle = (bottom + top) / 2;
            CutAt(world, middle, true, cut);
            (Area(cut) < volume ? bottom : top) = middle;
        }
        from = (bottom + top) / 2;
        surfaces.push_back(from);
    }
    return surfaces;
}

std::optional<GlassLiquid::SymbolPlacement> GlassLiquid::PlaceSymbol(
    const Band& band, const std::vector<core::Vec2>& polygon) const {
    const std::optional<int> symbol = symbols->SymbolOf(band.color, band.emission);
    if (!symbol || polygon.size() < 3) {
        return std::nullopt;
    }
    float low = polygon[0].y;
    float high = polygon[0].y;
    for (core::Vec2 point : polygon) {
        low = std::min(low, point.y);
        high = std::max(high, point.y);
    }
    const core::Vec2 centre = Centroid(polygon);
    // Room up and down is measured from the centre, which a tilted band holds off its middle.
    const float room = 2 * std::min(high - centre.y, centre.y - low);
    const float side =
        std::min({LargestSymbol, room * SymbolShareOfBand, WidthAt(polygon, centre.y) * SymbolShareOfBand});
    if (side < SmallestSymbol) {
        return std::nullopt;
    }
    return SymbolPlacement{*symbol, InkFor(band.color), centre, side};
}

std::vector<GlassLiquid::SymbolPlacement> GlassLiquid::SymbolPlacements() {
    std::vector<SymbolPlacement> placements;
    if (symbols == nullptr) {
        return placements;
    }
    const std::vector<Band> bands = Bands();
    const std::vector<float> surfaces = Surfaces();
    float bottom = -1e9f;
    for (size_t i = 0; i < bands.size() && i < surfaces.size(); ++i) {
        CutAt(world, surfaces[i], true, scratch);
        CutAt(scratch, bottom, false, cut);
        bottom = surfaces[i];
        if (std::optional<SymbolPlacement> placement = PlaceSymbol(bands[i], cut)) {
            placements.push_back(*placement);
        }
    }
    return placements;
}

void GlassLiquid::Emit(render::DrawEmitter& emitter) {
    const std::vector<Band> bands = Bands();
    if (bands.empty()) {
        return;
    }
    const std::vector<float> surfaces = Surfaces();
    const core::Color tint = Color();
    float bottom = -1e9f;
    for (size_t i = 0; i < bands.size(); ++i) {
        const float top = surfaces[i];
        CutAt(world, top, true, scratch);
        CutAt(scratch, bottom, false, cut);
        bottom = top;
        if (cut.size() < 3) {
            continue;
        }
        const Band& band = bands[i];
        const core::Color liquid{band.color.r * tint.r, band.color.g * tint.g, band.color.b * tint.b,
                                 band.color.a * tint.a};
        float low = cut[0].y;
        for (core::Vec2 point : cut) {
            low = std::min(low, point.y);
        }
        // Deeper liquid is darker; its emission lights it towards the layer's surface, and the top
        // surface of all catches the light.
        const bool surface = i + 1 == bands.size();
        const core::Color deep = Lit(liquid * 0.84f, band.emission, 0.05f);
        const core::Color shallow = Lit(liquid, band.emission, surface ? 0.55f : 0.3f);
        layer.clear();
        for (core::Vec2 point : cut) {
            const float t = top - low > 1e-4f ? (point.y - low) / (top - low) : 1.0f;
            core::Color shade = core::Lerp(deep, shallow, t);
            shade.a = liquid.a;
            layer.push_back({point, shade, {}});
        }
        emitter.AddConvex(layer, {}, render::BlendMode::Alpha);
        if (symbols != nullptr) {
            if (std::optional<SymbolPlacement> placement = PlaceSymbol(band, cut)) {
                level::EmitSymbol(emitter, placement->symbol, placement->ink, placement->centre,
                                  placement->size, Color().a, cut);
            }
        }
    }
}

}  // namespace brindlemoor::level
