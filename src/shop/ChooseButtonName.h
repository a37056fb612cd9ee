#pragma once

#include <string_view>

namespace brindlemoor::shop {

// The card index a choose button stands for: its object is named with a 1-based number after the
// first '-' ("Skin-3" is card 2). The number ends at the next '-' or at the end and must be plain
// decimal digits of a number from 1 that fits an int; anything else throws std::invalid_argument
// naming the button.
int ChooseButtonIndex(std::string_view objectName);

}  // namespace brindlemoor::shop
