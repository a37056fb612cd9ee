#pragma once

struct SDL_Renderer;
struct SDL_Window;

namespace brindlemoor::sdl {

// The renderer that draws the window soonest and fastest: SDL's software renderer, drawing straight
// into the window's image, when OpenGL would be drawn on the CPU anyway (an X server without direct
// rendering, as a virtual display is), else the accelerated one, else the software one. A renderer
// named by SDL_RENDER_DRIVER is left to SDL. nullptr when none can be made (SDL_GetError says why).
SDL_Renderer* CreateWindowRenderer(SDL_Window* window);

// Whether the window's X server draws OpenGL on a graphics card (offers DRI2 or DRI3); true for
// other window systems, whose OpenGL is left to SDL.
bool DrawsOpenGlOnTheCard(SDL_Window* window);

}  // namespace brindlemoor::sdl
