/*
 * Appends small pieces of JSON to a string that the caller is building. The pieces hold only
 * numbers, null and punctuation, so nothing needs escaping, and placing commas between pieces is
 * left to the caller.
 */
#include "JsonText.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "level/LevelContent.h"

namespace brindlemoor::tools {

void AppendFloat(std::string& out, float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    if (result.ec != std::errc()) {
        throw std::runtime_error("cannot format a float");
    }
    // to_chars writes no terminating zero, so the end of the text has to come from the returned
    // pointer.
    out.append(text, result.ptr);
}

void AppendPositions(std::string& out, std::span<const puzzle::GlassDataUnit> glasses) {
    out += '[';
    for (std::size_t b = 0; b < glasses.size(); ++b) {
        out += b == 0 ? "[" : ",[";
        AppendFloat(out, glasses[b].position.x);
        out += ',';
        AppendFloat(out, glasses[b].position.y);
        out += ',';
        AppendFloat(out, glasses[b].position.z);
        out += ']';
    }
    out += ']';
}

void AppendBottles(std::string& out, std::span<const puzzle::GlassDataUnit> glasses,
                   const std::vector<puzzle::ColorUnit>& palette) {
    out += '[';
    for (std::size_t b = 0; b < glasses.size(); ++b) {
        out += b == 0 ? "[" : ",[";
        for (std::size_t layer = 0; layer < glasses[b].colors.size(); ++layer) {
            if (layer > 0) {
                out += ',';
            }
            out += std::to_string(level::PaletteIndexOf(palette, glasses[b].colors[layer]));
        }
        out += ']';
    }
    out += ']';
}

void AppendSolution(std::string& out, std::span<const puzzle::History::Data> steps) {
    out += '[';
    for (std::size_t s = 0; s < steps.size(); ++s) {
        out += s == 0 ? "[" : ",[";
        out += std::to_string(steps[s].fromBottleIndex) + "," + std::to_string(steps[s].toBottleIndex) + "," +
               std::to_string(steps[s].colorLayers) + "]";
    }
    out += ']';
}

void AppendCounts(std::string& out, const std::map<int, int>& counts) {
    out += '{';
    for (const auto& [key, count] : counts) {
        // The last character tells whether a comma is needed: it is the brace only before the
        // first entry, since each entry ends in a digit. Counts {2:5, 3:1} give {"2":5,"3":1}.
        out += (out.back() == '{' ? "\"" : ",\"") + std::to_string(key) + "\":" + std::to_string(count);
    }
    out += '}';
}

void AppendSummary(std::string& out, std::vector<int> values) {
    // Returns before front, back and the median index, none of which is valid without values.
    if (values.empty()) {
        out += "null";
        return;
    }
    std::sort(values.begin(), values.end());
    out += "{\"min\":" + std::to_string(values.front()) +
           ",\"median\":" + std::to_string(values[(values.size() - 1) / 2]) +
           ",\"max\":" + std::to_string(values.back()) + "}";
}

}  // namespace brindlemoor::tools
