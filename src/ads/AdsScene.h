#pragma once

#include "ads/AppodealShowerRewardedVideo.h"

namespace brindlemoor::engine {
class Scene;
}
namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::ads {

// The game's rewarded videos in a scene: an object "Ads" that stays active, with the wrapper's
// starter, the four rewarded placements and AdsManager crediting them, the coins offer's button
// CoinsVideo/Video starting the coins video (which answers a press it cannot show with the stream
// signal CoinsVideo/NoVideo), and the simulated SDK's screen over everything.
inline constexpr const char* CoinsVideoCategory = "CoinsVideo";
inline constexpr const char* CoinsNoVideoSignal = "NoVideo";

struct AdsParts {
    AppodealShowerRewardedVideo& extraBottle;
    AppodealShowerRewardedVideo& coins;
    AppodealShowerRewardedVideo& undos;
    AppodealShowerRewardedVideo& hints;
};

struct RewardAmounts {
    double coins = 100;
    double undos = 3;
    double hints = 3;
};

// Throws std::invalid_argument for an amount that a counter cannot take.
AdsParts BuildAds(engine::Scene& scene, views::Signals& signals, const RewardAmounts& amounts = {});

}  // namespace brindlemoor::ads
