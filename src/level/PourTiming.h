#pragma once

namespace brindlemoor::level {

// How long the steps of a pour (and of an undo) take. Designed: the bottle glides beside the target
// in 0.5 s, the target fills at n x 1166 + 500 ms for n layers (FlowMilliseconds), and the bottle
// glides back in 0.5 s. Brisk: the same steps in the same proportions, shrunk to one second in all.
// Reduced motion: nothing travels or tilts, the liquid leaves one bottle and rises in the other in
// 150 ms. Faster(s) divides every step by s (the automatic play at 2x or 4x).
class PourTiming {
public:
    enum class Style { Designed, Brisk, Reduced };
    static constexpr int BriskMilliseconds = 1000;
    static constexpr int ReducedMilliseconds = 150;

    static PourTiming Designed() { return PourTiming(Style::Designed, 1); }
    static PourTiming Brisk() { return PourTiming(Style::Brisk, 1); }
    static PourTiming Reduced() { return PourTiming(Style::Reduced, 1); }
    // The same timing `speed` times as fast; a speed below 1 counts as 1.
    PourTiming Faster(int speed) const;

    Style GetStyle() const { return style; }
    int Speed() const { return speed; }
    // Whether the bottle glides to the target, tilts and streams; without, the liquid moves in place.
    bool Travels() const { return style != Style::Reduced; }
    // From the start of a pour of `layers` until the target is full (and of a fill or an emptying).
    int FlowMilliseconds(int layers) const;
    // The glide beside the target and the one back (0 when nothing travels).
    double MoveSeconds(int layers) const;
    // The whole pour: the flow, then the glide back.
    double TotalSeconds(int layers) const { return FlowMilliseconds(layers) / 1000.0 + MoveSeconds(layers); }
    // How much faster than designed the bottles' clips play, so that they end with the steps.
    float ClipSpeed(int layers) const;

    bool operator==(const PourTiming&) const = default;

private:
    PourTiming(Style chosen, int times) : style(chosen), speed(times) {}
    // The designed steps' share of the time this style gives them.
    double Scale(int layers) const;

    Style style;
    int speed;
};

}  // namespace brindlemoor::level
