#include "platform/sdl/WindowRenderer.h"

#include <SDL.h>
#include <SDL_syswm.h>  // Xlib's macros (None, Status...) come with it: kept out of the unity build

namespace brindlemoor::sdl {

bool DrawsOpenGlOnTheCard(SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        // Without either, Mesa draws OpenGL on the CPU (llvmpipe).
        int opcode = 0;
        int firstEvent = 0;
        int firstError = 0;
        Display* display = info.info.x11.display;
        return XQueryExtension(display, "DRI3", &opcode, &firstEvent, &firstError) != 0 ||
               XQueryExtension(display, "DRI2", &opcode, &firstEvent, &firstError) != 0;
    }
#endif
    (void)window;
    return true;
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr && !DrawsOpenGlOnTheCard(window)) {
        // CPU-drawn OpenGL takes ~90 ms to start and waits for a simulated refresh at each present;
        // SDL would even draw the software renderer's window image through it unless told not to.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Renderer* software = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) {
            return software;
        }
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        // No graphics card: SDL's software renderer draws the same.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}

}  // namespace brindlemoor::sdl
