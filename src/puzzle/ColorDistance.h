#pragma once

#include "platform/core/Math.h"

namespace brindlemoor::puzzle {

// A colour in CIELAB (D65 white): lightness 0 to 100, then the green-red and blue-yellow axes.
struct Lab {
    double l = 0;
    double a = 0;
    double b = 0;
};

// The CIELAB coordinates of an sRGB colour (channels 0 to 1; alpha ignored).
Lab LabFromSrgb(core::Color color);

// The CIEDE2000 colour difference (kL = kC = kH = 1): about 1 is a just noticeable difference.
double Ciede2000(const Lab& first, const Lab& second);

// How a viewer sees colours: normally, or with one of the three kinds of full dichromacy.
enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

// The sRGB colour a viewer with `vision` sees for `color` (Machado, Oliveira and Fernandes 2009,
// severity 1, applied to linear RGB).
core::Color SimulateVision(core::Color color, Vision vision);

}  // namespace brindlemoor::puzzle
