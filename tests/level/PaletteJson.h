#pragma once

#include <string>

namespace brindlemoor::testing {

// A palette file's text with `size` distinct liquids, shades of red.
inline std::string PaletteJson(int size) {
    std::string text = "[";
    for (int i = 0; i < size; ++i) {
        const std::string red = std::to_string(static_cast<double>(i) / size);
        text += (i > 0 ? "," : "") + std::string(R"({"color":[)") + red + R"(,0,0,1],"emission":[0,0,0,1]})";
    }
    return text + "]";
}

}  // namespace brindlemoor::testing
