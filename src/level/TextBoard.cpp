/*
 * Writes a board and a list of pours as plain text. DrawTextBoard prints the layers from the top
 * down, then the bottles' indices, then a legend of the liquids it met; DrawSolution prints one
 * numbered line for each pour. Both name liquids through LiquidLetter, so a letter means the same
 * in each as long as they get the same palette.
 */
#include "level/TextBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "level/LevelContent.h"

namespace brindlemoor::level {

namespace {

// Three characters for a bottle, as in "|A|", and two spaces between bottles.
constexpr int ColumnWidth = 5;

std::string Hex(core::Color color) {
    // The clamp keeps each channel to two hex digits, so the text fits its 8 characters with the
    // closing null; 0.5 becomes 128, written 80.
    const auto channel = [](float value) {
        return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    };
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
    return text;
}

std::string Cell(const std::string& content) {
    std::string cell = content;
    // Pads short content, and also cuts longer content, so the columns stay aligned.
    cell.resize(ColumnWidth, ' ');
    return cell;
}

std::string TrimRight(std::string line) {
    // On a line of spaces only, npos + 1 wraps to 0 and the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

}  // namespace

char LiquidLetter(const std::vector<puzzle::ColorUnit>& palette, const puzzle::ColorUnit& liquid) {
    // Index 0 is A and 25 is Z; a liquid outside the palette or past Z shows as a question mark.
    const int index = PaletteIndexOf(palette, liquid);
    return index >= 0 && index < 26 ? static_cast<char>('A' + index) : '?';
}

std::string DrawTextBoard(std::span<const puzzle::GlassDataUnit> glasses,
                          const std::vector<puzzle::ColorUnit>& palette) {
    std::string text;
    // An ordered set, so the legend follows the palette and lists each liquid once.
    std::set<int> used;
    for (int layer = puzzle::CountOfLayers - 1; layer >= 0; --layer) {
        std::string line;
        for (const puzzle::GlassDataUnit& glass : glasses) {
            if (layer < static_cast<int>(glass.colors.size())) {
                const puzzle::ColorUnit& liquid = glass.colors[layer];
                used.insert(PaletteIndexOf(palette, liquid));
                const char cell[] = {'|', LiquidLetter(palette, liquid), '|', '\0'};
                line += Cell(cell);
            } else {
                line += Cell("| |");
            }
        }
        text += TrimRight(line) + "\n";
    }
    std::string indices;
    for (std::size_t b = 0; b < glasses.size(); ++b) {
        char number[32];
        // The leading space puts the number under the liquid's letter, not under the bottle's
        // wall.
        std::snprintf(number, sizeof number, " %zu", b);
        indices += Cell(number);
    }
    text += TrimRight(indices) + "\n";
    for (int index : used) {
        // Liquids outside the palette left a negative index in the set and have no entry to
        // describe.
        if (index >= 0) {
            text += LiquidLetter(palette, palette[index]);
            text += " = " + Hex(palette[index].color) + " (glow " + Hex(palette[index].emission) + ")\n";
        }
    }
    return text;
}

std::string DrawSolution(std::span<const puzzle::History::Data> steps,
                         const std::vector<puzzle::ColorUnit>& palette) {
    std::string text;
    int number = 0;
    for (const puzzle::History::Data& step : steps) {
        // Steps count from 1 but bottles from 0, like the index row of the board: "1. 0 -> 3: 2 x
        // A".
        text += std::to_string(++number) + ". " + std::to_string(step.fromBottleIndex) + " -> " +
                std::to_string(step.toBottleIndex) + ": " + std::to_string(step.colorLayers) + " x " +
                LiquidLetter(palette, {step.color, step.emission}) + "\n";
    }
    return text;
}

}  // namespace brindlemoor::level
