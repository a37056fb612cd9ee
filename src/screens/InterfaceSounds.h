#pragma once

#include <vector>

namespace brindlemoor::screens {

// The interface's sounds, made by the game's own synthesis at start (no sound files): mono samples
// from -1 to 1 at `sampleRate`. Click: any button; PopupOpen, PopupClose: a pop-up shown and hidden;
// Coins: the balance grew; CardFlip: a shop card turning over.
enum class InterfaceSound { Click, PopupOpen, PopupClose, Coins, CardFlip };

std::vector<float> SynthesizeInterfaceSound(InterfaceSound sound, int sampleRate);

}  // namespace brindlemoor::screens
