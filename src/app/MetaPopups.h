#pragma once

namespace brindlemoor::engine {
class GameObject;
}
namespace brindlemoor::render {
class SpriteLibrary;
}
namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::app {

// The main screen's pop-ups, each authored closed as the last children of `canvas` (so they cover
// the main screen), with a dimmer that takes every press below and a panel that scales in:
// - "Popup"/"Settings": the sound and music switches (toggles "Settings"/"Sound", "Music"), the
//   contact button "Settings"/"Contact" and "Settings"/"Close". It wakes with the scene and hides
//   at once, so the stored volumes reach the mixer before the first sound.
// - "Popup"/"NewBottleSkin": the bottle skin just unlocked, which grows in after the panel, and
//   "NewBottleSkin"/"Close".
// - "Popup"/"CoinsVideo": the offer of coins for a video ("CoinsVideo"/"Video", which says that no
//   video is available for now) and "CoinsVideo"/"Close".
void BuildMetaPopups(engine::GameObject& canvas, views::Signals& signals);
void RegisterMetaPopupSprites(render::SpriteLibrary& sprites);

}  // namespace brindlemoor::app
