#pragma once

namespace brindlemoor::render {

// The sorting layers of the game, drawn from the lowest value up; a renderer's order sorts within
// its layer. The values leave room for layers in between.
namespace SortingLayer {
inline constexpr int Background = -100;
inline constexpr int Default = 0;
inline constexpr int Foreground = 100;
inline constexpr int Effects = 200;
}  // namespace SortingLayer

}  // namespace brindlemoor::render
