/*
 * Builds a level by dealing random layouts and letting a search choose among them.
 * GenerateGlassesData draws the liquids and computes the positions once, then deals layouts until
 * findPath solves one, and keeps that solution with the board. All draws come from the one
 * generator passed in, and rejected layouts use up draws too. Adding, dropping or reordering a
 * draw, or changing which layouts are rejected, therefore changes the boards that existing seeds
 * give.
 */
#include "puzzle/LevelGenerator.h"

#include <algorithm>

namespace brindlemoor::puzzle {

namespace {

constexpr int TriesLimit = 100;

int BottlesPerRow(int count) {
    if (count < 7) {
        return 2;
    }
    if (count < 10) {
        return 3;
    }
    if (count < 17) {
        return 4;
    }
    return 5;
}

// The layers would exactly fill one bottle per liquid, so the extra bottles are the free room: 2
// liquids get 3 bottles, 3 liquids get 5.
int BottlesForColors(int colorsCount) {
    return colorsCount <= 2 ? colorsCount + 1 : colorsCount + 2;
}

bool StartsSolvedInOneBottle(const std::vector<GlassDataUnit>& glasses) {
    return std::ranges::any_of(glasses, [](const GlassDataUnit& glass) {
        // The size test is needed because all_of is true for an empty bottle, which would
        // otherwise count as solved.
        return glass.colors.size() == CountOfLayers &&
               std::ranges::all_of(glass.colors,
                                   [&](const ColorUnit& c) { return c.Equals(glass.colors[0]); });
    });
}

// Pours the colours into the bottles at random: two draws per layer placed.
std::vector<GlassDataUnit> Distribute(Random& random, const std::vector<ColorDataUnit>& colors,
                                      const std::vector<core::Vec3>& positions) {
    std::vector<ColorDataUnit> remaining = colors;
    std::vector<GlassDataUnit> glasses(positions.size());
    // Indices of the bottles that still have room. The caller provides more room than layers, so
    // the list cannot run empty while layers remain.
    std::vector<int> free(positions.size());
    for (std::size_t b = 0; b < positions.size(); ++b) {
        glasses[b].position = positions[b];
        glasses[b].colors.reserve(CountOfLayers);
        free[b] = static_cast<int>(b);
    }
    while (!remaining.empty()) {
        // Picks among the liquids left, not weighted by how many layers each still has. The liquid
        // must be drawn before the bottle to keep the meaning of a seed.
        const int ci = random.Next(static_cast<int>(remaining.size()));
        const int gi = random.Next(static_cast<int>(free.size()));
        GlassDataUnit& glass = glasses[free[gi]];
        glass.colors.push_back(remaining[ci].color);
        if (glass.colors.size() == CountOfLayers) {
            // Erasing keeps the order of the other entries; filling the gap with the last one
            // would make later draws pick different bottles.
            free.erase(free.begin() + gi);
        }
        if (--remaining[ci].amount == 0) {
            remaining.erase(remaining.begin() + ci);
        }
    }
    return glasses;
}

}  // namespace

std::vector<ColorDataUnit> GenerateColorsData(Random& random, std::span<const ColorUnit> palette,
                                              const ColorsCountListener& onColorsCount) {
    if (palette.size() < 2) {
        throw std::invalid_argument("a palette needs at least 2 liquids");
    }
    std::vector<ColorUnit> available(palette.begin(), palette.end());
    // The upper bound is exclusive, hence the + 1 that lets the whole palette be used.
    const int count = random.Next(2, static_cast<int>(palette.size()) + 1);
    if (onColorsCount) {
        onColorsCount(count);
    }
    std::vector<ColorDataUnit> colors;
    colors.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int j = random.Next(static_cast<int>(available.size()));
        colors.push_back({CountOfLayers, available[j]});
        // Removing the entry keeps the drawn liquids to distinct palette entries.
        available.erase(available.begin() + j);
    }
    return colors;
}

std::vector<core::Vec3> GeneratePosition(int count, core::Vec2 glassSize) {
    const float dx = 1.2f * glassSize.x;
    const float dy = glassSize.y + 0.2f * glassSize.x;
    const int perRow = BottlesPerRow(count);
    std::vector<core::Vec3> positions;
    positions.reserve(count);
    for (int row = 0; static_cast<int>(positions.size()) < count; ++row) {
        const int inRow = std::min(perRow, count - static_cast<int>(positions.size()));
        for (int q = 0; q < inRow; ++q) {
            // A short last row is centred by its own count. With the default size dx is 10.08, so
            // a row of two stands at -5.04 and 5.04.
            const float x = dx * static_cast<float>(q) - dx * static_cast<float>(inRow - 1) / 2.0f;
            const float y = -static_cast<float>(row) * dy;
            positions.push_back({x, y, 0.0f});
        }
    }
    if (count > 0) {
        // The mean is taken over bottles, not rows. Five default bottles stand in rows of 2, 2 and
        // 1 at 0, -14.18 and -28.36; the mean is -11.344, so the top row ends at 11.344 - 3.125 =
        // 8.219.
        float sum = 0.0f;
        for (const core::Vec3& position : positions) {
            sum += position.y;
        }
        const float mean = sum / static_cast<float>(count);
        for (core::Vec3& position : positions) {
            position.y = position.y - mean - 0.25f * glassSize.y;
        }
    }
    return positions;
}

GeneratedLevel GenerateGlassesData(Random& random, std::span<const ColorUnit> palette, core::Vec2 glassSize,
                                   const PathFinder& findPath, const ColorsCountListener& onColorsCount) {
    const std::vector<ColorDataUnit> colors = GenerateColorsData(random, palette, onColorsCount);
    const std::vector<core::Vec3> positions =
        GeneratePosition(BottlesForColors(static_cast<int>(colors.size())), glassSize);
    GeneratedLevel level;
    int triesCounter = 0;
    while (true) {
        std::vector<GlassDataUnit> glasses;
        do {
            glasses = Distribute(random, colors, positions);
        } while (StartsSolvedInOneBottle(glasses));

        ++level.searches;
        std::optional<std::vector<History::Data>> path = findPath(glasses);
        // An empty path counts as a failed try, just like no path.
        if (path && !path->empty()) {
            level.glasses = std::move(glasses);
            level.autocompleteSteps = std::move(*path);
            return level;
        }
        // Compares the value before the increment: the first failure tests 0, and the 102nd tests
        // 101 > 100 and throws.
        if (triesCounter++ > TriesLimit) {
            throw LevelGenerationError();
        }
    }
}

}  // namespace brindlemoor::puzzle
