#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "puzzle/ColorDistance.h"
#include "puzzle/ColorUnit.h"

namespace brindlemoor::tools {

struct PaletteCheckOptions {
    std::string palette;
    std::optional<double> floor;  // the smallest distance allowed for every vision
};

// Two palette entries and how far apart a viewer sees them (CIEDE2000).
struct PalettePair {
    int first = 0;
    int second = 0;
    double distance = 0;
};

// Every pair of the palette's colours as a viewer with `vision` sees them, closest first.
std::vector<PalettePair> ClosestPairs(std::span<const puzzle::ColorUnit> palette, puzzle::Vision vision);

// Adds the command "palette-check" to `app`: its options go to `options`, the palette's default being
// `defaultPalette`.
CLI::App* AddPaletteCheckCommand(CLI::App& app, PaletteCheckOptions& options,
                                 const std::string& defaultPalette);

// One JSON line: for each vision the smallest distance between two colours and the three closest
// pairs; with a floor, exit code 3 and a line on stderr for each vision below it, else 0.
int PrintPaletteCheck(const PaletteCheckOptions& options, std::ostream& out, std::ostream& errors);

}  // namespace brindlemoor::tools
