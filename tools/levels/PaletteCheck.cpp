#include "PaletteCheck.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <utility>
#include <vector>

#include "level/LevelContent.h"
#include "puzzle/ColorDistance.h"
#include "puzzle/ColorUnit.h"

namespace brindlemoor::tools {
namespace {

constexpr int ShownPairs = 3;

const std::array<std::pair<puzzle::Vision, const char*>, 4> Visions{
    {{puzzle::Vision::Normal, "normal"},
     {puzzle::Vision::Protanopia, "protanopia"},
     {puzzle::Vision::Deuteranopia, "deuteranopia"},
     {puzzle::Vision::Tritanopia, "tritanopia"}}};

// Two decimals: finer than any floor worth setting.
std::string Figure(double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f", value);
    return text.data();
}

// Two palette entries and how far apart a viewer sees them (CIEDE2000).
struct PalettePair {
    int first = 0;
    int second = 0;
    double distance = 0;
};

// Every pair of the palette's colours as a viewer with `vision` sees them, closest first.
std::vector<PalettePair> ClosestPairs(std::span<const puzzle::ColorUnit> palette, puzzle::Vision vision) {
    std::vector<puzzle::Lab> seen;
    for (const puzzle::ColorUnit& entry : palette) {
        seen.push_back(puzzle::LabFromSrgb(puzzle::SimulateVision(entry.color, vision)));
    }
    std::vector<PalettePair> pairs;
    for (size_t i = 0; i < seen.size(); ++i) {
        for (size_t j = i + 1; j < seen.size(); ++j) {
            pairs.push_back({static_cast<int>(i), static_cast<int>(j), puzzle::Ciede2000(seen[i], seen[j])});
        }
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const PalettePair& a, const PalettePair& b) { return a.distance < b.distance; });
    return pairs;
}

}  // namespace

CLI::App* AddPaletteCheckCommand(CLI::App& app, PaletteCheckOptions& options,
                                 const std::string& defaultPalette) {
    options.palette = defaultPalette;
    CLI::App* command = app.add_subcommand(
        "palette-check",
        "the smallest CIEDE2000 distance between two palette colours, for normal vision and simulated "
        "protanopia, deuteranopia and tritanopia, with the closest pairs");
    command->add_option("--palette", options.palette, "palette JSON file")->capture_default_str();
    command
        ->add_option("--floor", options.floor,
                     "fail (exit code 3) when a vision's smallest distance is below this")
        ->check(CLI::NonNegativeNumber);
    return command;
}

int PrintPaletteCheck(const PaletteCheckOptions& options, std::ostream& out, std::ostream& errors) {
    const std::vector<puzzle::ColorUnit> palette = level::LoadPalette(options.palette);
    std::string line =
        "{\"palette\":\"" + options.palette + "\",\"colors\":" + std::to_string(palette.size());
    std::vector<std::string> failures;
    for (const auto& [vision, name] : Visions) {
        const std::vector<PalettePair> pairs = ClosestPairs(palette, vision);
        line += ",\"" + std::string(name) + "\":{\"smallest\":" + Figure(pairs.front().distance) +
                ",\"closest\":[";
        for (size_t i = 0; i < pairs.size() && i < static_cast<size_t>(ShownPairs); ++i) {
            line += (i > 0 ? ",[" : "[") + std::to_string(pairs[i].first) + "," +
                    std::to_string(pairs[i].second) + "," + Figure(pairs[i].distance) + "]";
        }
        line += "]}";
        if (options.floor && pairs.front().distance < *options.floor) {
            failures.push_back(std::string(name) + ": colours " + std::to_string(pairs.front().first) +
                               " and " + std::to_string(pairs.front().second) + " are " +
                               Figure(pairs.front().distance) + " apart, below the floor " +
                               Figure(*options.floor));
        }
    }
    out << line << "}\n";
    for (const std::string& failure : failures) {
        errors << "brindlemoor-levels: palette-check: " << failure << "\n";
    }
    return failures.empty() ? 0 : 3;
}

}  // namespace brindlemoor::tools
