#pragma once

#include "platform/core/LogicalScreen.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace brindlemoor::ui {

// Scales an interface designed at a reference resolution to the screen it is shown on. The scale
// follows the width (match 0), the height (match 1) or a blend of both, taken on a logarithmic
// scale so that a screen twice as wide and half as tall keeps scale 1 at match 0.5.
class CanvasScaler : public engine::Component {
public:
    core::Vec2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(core::Vec2 value) { referenceResolution = value; }
    float MatchWidthOrHeight() const { return match; }
    void SetMatchWidthOrHeight(float value) { match = value; }

    float ScaleFactor(core::Vec2 screenSize) const;

private:
    core::Vec2 referenceResolution = core::LogicalScreenSize;
    float match = 0;
};

}  // namespace brindlemoor::ui
