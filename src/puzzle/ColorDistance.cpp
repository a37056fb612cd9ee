/*
 * Measures how different two colours look, and how a colour appears to a viewer with a colour
 * vision deficiency. Both paths first clamp sRGB channels and make them linear. The distance path
 * goes on to Lab coordinates and compares two of those, while the simulation multiplies by a
 * matrix and encodes the result as sRGB again. The two can be chained, since the simulation
 * returns an ordinary colour.
 */
#include "puzzle/ColorDistance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace brindlemoor::puzzle {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

constexpr double Pi = std::numbers::pi;

// Near black the curve is a straight line, above that a power; ToSrgb is the inverse with the
// matching threshold.
double ToLinear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double ToSrgb(double linear) {
    return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

double Degrees(double radians) {
    return radians * 180 / Pi;
}

double Radians(double degrees) {
    return degrees * Pi / 180;
}

// The hue angle of (a, b) in degrees, 0 to 360; 0 for a neutral colour.
double Hue(double b, double a) {
    if (a == 0 && b == 0) {
        return 0;
    }
    const double angle = Degrees(std::atan2(b, a));
    return angle < 0 ? angle + 360 : angle;
}

double Pow7(double value) {
    const double square = value * value;
    return square * square * square * value;
}

const Matrix& VisionMatrix(Vision vision) {
    static const Matrix protanopia{
        {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
    static const Matrix deuteranopia{
        {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
    static const Matrix tritanopia{
        {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
    // Normal would also land in the default branch, so SimulateVision returns before calling this
    // for it.
    switch (vision) {
        case Vision::Protanopia:
            return protanopia;
        case Vision::Deuteranopia:
            return deuteranopia;
        default:
            return tritanopia;
    }
}

}  // namespace

Lab LabFromSrgb(core::Color color) {
    const double r = ToLinear(std::clamp<double>(color.r, 0, 1));
    const double g = ToLinear(std::clamp<double>(color.g, 0, 1));
    const double b = ToLinear(std::clamp<double>(color.b, 0, 1));
    // sRGB's primaries to XYZ, then relative to the D65 white.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const auto f = [](double t) {
        constexpr double Epsilon = 216.0 / 24389;
        constexpr double Kappa = 24389.0 / 27;
        // The straight part avoids the cube root's endless slope at zero. Black gives 16 / 116,
        // which makes the lightness exactly the 0 end of the scale, up to rounding.
        return t > Epsilon ? std::cbrt(t) : (Kappa * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Ciede2000(const Lab& first, const Lab& second) {
    const double chroma1 = std::hypot(first.a, first.b);
    const double chroma2 = std::hypot(second.a, second.b);
    const double meanChroma7 = Pow7((chroma1 + chroma2) / 2);
    // Stretches the a axis by up to half for nearly neutral colours; for strong chroma g falls
    // towards 0 and a stays almost unchanged.
    const double g = 0.5 * (1 - std::sqrt(meanChroma7 / (meanChroma7 + Pow7(25))));
    const double a1 = (1 + g) * first.a;
    const double a2 = (1 + g) * second.a;
    const double c1 = std::hypot(a1, first.b);
    const double c2 = std::hypot(a2, second.b);
    const double h1 = Hue(first.b, a1);
    const double h2 = Hue(second.b, a2);

    const double deltaL = second.l - first.l;
    const double deltaC = c2 - c1;
    double deltaHue = 0;
    // A neutral colour has no hue, so the hue difference stays 0 when either chroma is 0.
    if (c1 * c2 != 0) {
        deltaHue = h2 - h1;
        // Takes the short way round the circle: hues 350 and 10 differ by -340, which becomes 20.
        if (deltaHue > 180) {
            deltaHue -= 360;
        } else if (deltaHue < -180) {
            deltaHue += 360;
        }
    }
    const double deltaH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(deltaHue / 2));

    const double meanL = (first.l + second.l) / 2;
    const double meanC = (c1 + c2) / 2;
    // With a neutral colour the sum is already right, because Hue returned 0 for it and the other
    // hue remains.
    double meanH = h1 + h2;
    if (c1 * c2 != 0) {
        if (std::abs(h1 - h2) <= 180) {
            meanH = (h1 + h2) / 2;
        } else {
            // The mean must lie on the short arc: 300 and 10 add up to 310, giving 335 rather than
            // 155.
            meanH = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
        }
    }
    const double t = 1 - 0.17 * std::cos(Radians(meanH - 30)) + 0.24 * std::cos(Radians(2 * meanH)) +
                     0.32 * std::cos(Radians(3 * meanH + 6)) - 0.20 * std::cos(Radians(4 * meanH - 63));
    // A bell curve around hue 275, in the blues, where it peaks at 30 degrees; elsewhere the
    // rotation term fades out.
    const double deltaTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double meanC7 = Pow7(meanC);
    const double rotationC = 2 * std::sqrt(meanC7 / (meanC7 + Pow7(25)));
    const double lightness50 = (meanL - 50) * (meanL - 50);
    const double scaleL = 1 + 0.015 * lightness50 / std::sqrt(20 + lightness50);
    const double scaleC = 1 + 0.045 * meanC;
    const double scaleH = 1 + 0.015 * meanC * t;
    const double rotation = -std::sin(Radians(2 * deltaTheta)) * rotationC;

    const double l = deltaL / scaleL;
    const double c = deltaC / scaleC;
    const double h = deltaH / scaleH;
    // The rotation lies between about -1.73 and 0, too small to outweigh the squares of c and h,
    // so the root's argument does not go negative beyond rounding.
    return std::sqrt(l * l + c * c + h * h + rotation * c * h);
}

core::Color SimulateVision(core::Color color, Vision vision) {
    // Returned untouched, so channels outside 0 to 1 are not clamped here.
    if (vision == Vision::Normal) {
        return color;
    }
    const std::array<double, 3> linear{ToLinear(std::clamp<double>(color.r, 0, 1)),
                                       ToLinear(std::clamp<double>(color.g, 0, 1)),
                                       ToLinear(std::clamp<double>(color.b, 0, 1))};
    const Matrix& matrix = VisionMatrix(vision);
    std::array<float, 3> seen{};
    for (size_t row = 0; row < 3; ++row) {
        const double value =
            matrix[row][0] * linear[0] + matrix[row][1] * linear[1] + matrix[row][2] * linear[2];
        // Saturated colours can leave the range: pure green gives 1.05 in the first protanopia
        // row, so the value is clamped before encoding.
        seen[row] = static_cast<float>(ToSrgb(std::clamp(value, 0.0, 1.0)));
    }
    return {seen[0], seen[1], seen[2], color.a};
}

}  // namespace brindlemoor::puzzle
