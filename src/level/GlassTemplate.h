#pragma once

#include <string>
#include <vector>

#include "platform/engine/Template.h"

namespace brindlemoor::level {

// Sorting orders of a bottle's parts on the default layer; the stream runs behind every liquid and
// glass, so it sinks into the bottle it fills.
struct GlassOrder {
    static constexpr int Stream = 1;
    static constexpr int Shadow = 2;
    static constexpr int Back = 3;
    static constexpr int Liquid = 4;
    static constexpr int Front = 5;
};

// "Glass-Skin-{index}".
std::string GlassTemplateName(int skinIndex);

// One bottle template per skin, by skin index (0 to 15). A bottle is a root with the GlassUnit, its
// animator and clips, a button and a box collider for taps, a shadow, and a "Body" that tilts: the
// glass behind, the liquid, the glass in front and, at the neck, the stream; and a
// "ParticleKiller" child.
std::vector<engine::Template> GlassTemplates();

}  // namespace brindlemoor::level
