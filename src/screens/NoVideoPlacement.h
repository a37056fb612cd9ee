#pragma once

#include <string>

#include "platform/engine/Handle.h"
#include "platform/tween/TweenHandle.h"
#include "screens/RewardedPlacement.h"

namespace brindlemoor::ui {
class Text;
}
namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::screens {

// The placement used while the game has no rewarded videos: Show() grants nothing and shows its
// line (a localised "no video" text, hidden until then) for a few seconds.
class NoVideoPlacement : public RewardedPlacement {
public:
    static constexpr double LineSeconds = 2.5;

    explicit NoVideoPlacement(ui::Text& line);

    void Show() override;
    bool IsLineShown() const;
    // Also shows the line whenever the stream signal `category`/`name` goes out: the answer of a
    // video placed in another scene.
    void ShowOnStreamSignal(views::Signals& signals, std::string category, std::string name);

    void Start() override;

private:
    engine::Handle<ui::Text> line;
    tween::TweenHandle hiding;
};

}  // namespace brindlemoor::screens
