#pragma once

#include <array>
#include <cstdint>

#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "screens/InterfaceSounds.h"

namespace brindlemoor::audio {
class SamplePlayer;
}
namespace brindlemoor::data {
class UserData;
}
namespace brindlemoor::engine {
class Scene;
}
namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::screens {

// The interface's sounds, through "volumeUI": it makes them at start and plays a click for every
// button of the interface (each button signal), a pop-up's opening and closing (the view signals of
// the "Popup" views: Show and ReverseHide open, Hide closes; an instant show is silent), the coins
// when the balance grows once the record has loaded, and a card flip on the stream signal
// "ShopItem"/"Flip" (CardFlipCategory, CardFlipName), which a shop card sends as it turns over.
class MetaSounds : public kit::BaseScenelet, public di::Injectable {
public:
    static constexpr const char* CardFlipCategory = "ShopItem";
    static constexpr const char* CardFlipName = "Flip";

    void Inject(di::Resolver& resolver) override;
    void Awake() override;
    void Start() override;

private:
    void Play(InterfaceSound sound);

    audio::SamplePlayer* player = nullptr;
    views::Signals* signals = nullptr;
    data::UserData* userData = nullptr;
    std::array<int, 5> sounds{};
    std::int32_t coins = 0;
};

// The main scene's sounds on one object, "Sounds": the interface's (MetaSounds), the merge board's
// (merge::MergeSounds) and the music (BackgroundMusic). The scene must hold the merge board.
void AddMetaSounds(engine::Scene& scene);

}  // namespace brindlemoor::screens
