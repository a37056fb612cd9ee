#include "puzzle/BoardReplay.h"

#include <bit>
#include <cstdint>

#include "puzzle/LevelGenerator.h"
#include "puzzle/ModelBottle.h"

namespace brindlemoor::puzzle {
namespace {

// Layers the player's pour from `from` into `to` moves; 0 when it is refused.
int PourableLayers(const GlassDataUnit& from, const GlassDataUnit& to) {
    const int filled = static_cast<int>(from.colors.size());
    if (filled == 0) {
        return 0;
    }
    const ColorUnit& top = from.colors.back();
    int run = 0;
    while (run < filled && from.colors[static_cast<size_t>(filled - 1 - run)].Equals(top)) {
        ++run;
    }
    if (run == CountOfLayers) {
        return 0;
    }
    const int room = CountOfLayers - static_cast<int>(to.colors.size());
    if (room < run || (!to.colors.empty() && !to.colors.back().Equals(top))) {
        return 0;
    }
    return run;
}

std::string PourName(size_t index, const ReplayPour& pour) {
    return "pour " + std::to_string(index + 1) + " (" + std::to_string(pour.from) + " to " +
           std::to_string(pour.to) + ", " + std::to_string(pour.layers) + " layers)";
}

}  // namespace

ReplayResult ReplayPours(std::vector<GlassDataUnit> start, int extraBottles,
                         std::span<const ReplayPour> pours, core::Vec2 glassSize) {
    ReplayResult result;
    if (extraBottles < 0 || extraBottles > MaxExtraBottles) {
        result.problem = std::to_string(extraBottles) + " added bottles is not a number the board allows";
        return result;
    }
    if (extraBottles > 0) {
        start.resize(start.size() + static_cast<size_t>(extraBottles));
        const std::vector<core::Vec3> places = GeneratePosition(static_cast<int>(start.size()), glassSize);
        for (size_t i = 0; i < start.size(); ++i) {
            start[i].position = places[i];
        }
    }
    const int count = static_cast<int>(start.size());
    for (size_t i = 0; i < pours.size(); ++i) {
        const ReplayPour& pour = pours[i];
        if (pour.from < 0 || pour.from >= count || pour.to < 0 || pour.to >= count || pour.from == pour.to) {
            result.problem = PourName(i, pour) + " names a bottle the board does not have";
            return result;
        }
        GlassDataUnit& from = start[static_cast<size_t>(pour.from)];
        GlassDataUnit& to = start[static_cast<size_t>(pour.to)];
        const int layers = PourableLayers(from, to);
        if (layers == 0 || layers != pour.layers) {
            result.problem = PourName(i, pour) + " is not a pour this board allows";
            return result;
        }
        const ColorUnit liquid = from.colors.back();
        from.colors.resize(from.colors.size() - static_cast<size_t>(layers));
        to.colors.insert(to.colors.end(), static_cast<size_t>(layers), liquid);
        result.history.push_back({liquid.color, liquid.emission, layers, pour.from, pour.to});
    }
    result.glasses = std::move(start);
    return result;
}

std::string BoardFingerprint(std::span<const GlassDataUnit> start) {
    // FNV-1a over the exact bits of every number, 64 bits, as hex.
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (value >> shift) & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    const auto mixFloat = [&mix](float value) { mix(std::bit_cast<std::uint32_t>(value)); };
    const auto mixColor = [&mixFloat](core::Color color) {
        mixFloat(color.r);
        mixFloat(color.g);
        mixFloat(color.b);
        mixFloat(color.a);
    };
    mix(static_cast<std::uint32_t>(start.size()));
    for (const GlassDataUnit& glass : start) {
        mixFloat(glass.position.x);
        mixFloat(glass.position.y);
        mixFloat(glass.position.z);
        mix(static_cast<std::uint32_t>(glass.colors.size()));
        for (const ColorUnit& layer : glass.colors) {
            mixColor(layer.color);
            mixColor(layer.emission);
        }
    }
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i) {
        text[static_cast<size_t>(i)] = Digits[hash & 15];
        hash >>= 4;
    }
    return text;
}

}  // namespace brindlemoor::puzzle
