#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <ostream>
#include <string>

namespace brindlemoor::tools {

struct PaletteCheckOptions {
    std::string palette;
    std::optional<double> floor;  // the smallest distance allowed for every vision
};

// Adds the command "palette-check" to `app`: its options go to `options`, the palette's default being
// `defaultPalette`.
CLI::App* AddPaletteCheckCommand(CLI::App& app, PaletteCheckOptions& options,
                                 const std::string& defaultPalette);

// One JSON line: for each vision the smallest distance between two colours and the three closest
// pairs; with a floor, exit code 3 and a line on stderr for each vision below it, else 0.
int PrintPaletteCheck(const PaletteCheckOptions& options, std::ostream& out, std::ostream& errors);

}  // namespace brindlemoor::tools
