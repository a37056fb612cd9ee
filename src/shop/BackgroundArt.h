#pragma once

#include <string>

namespace brindlemoor::render {
class SpriteLibrary;
}

namespace brindlemoor::shop {

// The shop's backgrounds, which also stand behind the main screen; index = background index.
inline constexpr int BackgroundCount = 6;

// "background_1" ... "background_6" for indexes 0 to 5.
std::string BackgroundSpriteName(int index);

// Registers the art of every background, drawn at a third of the logical screen's resolution: its soft
// gradients lose nothing when stretched.
void RegisterBackgroundSprites(render::SpriteLibrary& sprites);

}  // namespace brindlemoor::shop
