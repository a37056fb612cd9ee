/*
 * Runs the program on SDL2: opens a window or an offscreen image, sets up graphics, text and
 * audio, and turns SDL's events into input events. PollEvents empties SDL's queue through
 * Translate, which maps pointer positions with the letterbox kept in the graphics device, so
 * drawing and input agree on where things are. A change of window size replaces that letterbox. A
 * frame goes from BeginDraw through the drawing and an optional SaveScreenshot to Present. A
 * failed constructor and the destructor both take everything down through Release.
 */
#include "platform/sdl/SdlHost.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <utility>

#include "platform/audio/sdl/OpenAudioMixer.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/SdlGraphicsDevice.h"
#include "platform/sdl/SdlTextRasterizer.h"
#include "platform/sdl/WindowRenderer.h"
#include "platform/settings/EngineSettings.h"

namespace brindlemoor::sdl {
namespace {

// SDL stamps events in milliseconds and input events count seconds: 1500 becomes 1.5. The caller
// fills in text, button, wheel delta or window size before pushing the event.
input::InputEvent Event(input::InputEventKind kind, input::PointerDevice device, std::int64_t id,
                        core::Vec2 position, Uint32 timestamp) {
    input::InputEvent event;
    event.kind = kind;
    event.device = device;
    event.pointerId = id;
    event.position = position;
    event.timestamp = timestamp / 1000.0;
    return event;
}

}  // namespace

// The steps build on one another: the environment before SDL_Init, the renderer before the
// graphics device, the device before UpdateLetterbox. No destructor follows a constructor that
// throws, so a failure after SDL_Init has to undo what was started.
SdlHost::SdlHost(const SdlHostSettings& hostSettings) : settings(hostSettings) {
    if (settings.headless) {
        // Set before SDL starts: no window system and no sound card are needed, or touched.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
#ifdef __linux__
    // Without a display server SDL would fall back to drawing nowhere, after complaining on its own.
    const auto isSet = [](const char* name) {
        // An empty variable counts as not set. The null test comes first because the second one
        // reads through the pointer.
        return std::getenv(name) != nullptr && *std::getenv(name) != '\0';
    };
    if (!settings.headless && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
        throw NoDisplayError("No display is available (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    }
#endif
    // Touches stay touches and the mouse stays the mouse: SDL makes neither out of the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw NoDisplayError(std::string("No display is available (") + SDL_GetError() + ")");
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    // SDL is running but the try block has not begun, so this branch shuts SDL down itself instead
    // of through Release.
    if (!settings.headless && (driver == "offscreen" || driver == "dummy")) {
        // Without a display SDL falls back to drivers that draw nowhere: a window would be invisible.
        SDL_Quit();
        throw NoDisplayError("No display is available (SDL found only its " + driver + " video driver)");
    }
    try {
        const int logicalWidth = static_cast<int>(settings.logicalSize.x);
        const int logicalHeight = static_cast<int>(settings.logicalSize.y);
        if (settings.headless) {
            // ARGB8888, the layout SDL's software renderer blends on its fast paths; the others it
            // blends pixel by pixel through generic conversions, several times slower.
            offscreen =
                SDL_CreateRGBSurfaceWithFormat(0, logicalWidth, logicalHeight, 32, SDL_PIXELFORMAT_ARGB8888);
            if (offscreen == nullptr) {
                throw SdlError("Cannot make the offscreen image");
            }
            // The renderer draws straight into `offscreen` without owning it, so the surface has
            // to outlast the renderer.
            renderer = SDL_CreateSoftwareRenderer(offscreen);
        } else {
            window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      static_cast<int>(settings.windowSize.x),
                                      static_cast<int>(settings.windowSize.y),
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (window == nullptr) {
                throw SdlError("Cannot open the window");
            }
            renderer = CreateWindowRenderer(window);
        }
        if (renderer == nullptr) {
            throw SdlError("Cannot start drawing");
        }
        // The logical size stands in for the window's until UpdateLetterbox, which needs the
        // device to exist, puts in the real output size.
        graphics = std::make_unique<SdlGraphicsDevice>(
            renderer, host::Letterbox(settings.logicalSize, settings.logicalSize));
        UpdateLetterbox();
        text = std::make_unique<SdlTextRasterizer>(settings.fontsFolder);
        audio = audio::OpenAudioMixer();
        settings::EngineSettings& engineSettings = settings::EngineSettings::Process();
        SDL_DisplayMode mode{};
        // Without a window this asks about display 0. A negative index is SDL's failure, and that
        // or a failed query gives a rate of 0.
        const int display = window != nullptr ? SDL_GetWindowDisplayIndex(window) : 0;
        engineSettings.ScreenRefreshRate().SetValue(
            display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0);
        if (window != nullptr) {
            // SDL's switch is only on or off, so a count of 2 acts like 1. The callback uses the
            // renderer through `this`, so the subscription must end before the renderer does.
            vSync = engineSettings.VSyncCount().Subscribe(
                [this](int count) { SDL_RenderSetVSync(renderer, count > 0 ? 1 : 0); });
        }
    } catch (...) {
        Release();
        throw;
    }
}

SdlHost::~SdlHost() {
    Release();
}

// Runs once for a host, from the constructor's catch or from the destructor: the raw pointers are
// not set back to null, so a second call would destroy them again. The null tests serve a
// constructor that stopped half way.
void SdlHost::Release() {
    // What uses the renderer goes before it, and SDL goes last.
    vSync.Dispose();
    audio.reset();
    text.reset();
    graphics.reset();
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    if (offscreen != nullptr) {
        SDL_FreeSurface(offscreen);
    }
    SDL_Quit();
}

render::GraphicsDevice& SdlHost::Graphics() {
    return *graphics;
}

render::TextRasterizer& SdlHost::Text() {
    return *text;
}

std::string SdlHost::RendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr ? info.name : "";
}

const host::Letterbox& SdlHost::Letterbox() const {
    return graphics->Letterbox();
}

// Takes the output's size in pixels, not the window's in points: a 540 x 960 window may have 1080
// x 1920 pixels. Without this call after a change of size, drawing and pointer positions would
// keep the old mapping.
void SdlHost::UpdateLetterbox() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    graphics->SetLetterbox(
        host::Letterbox(settings.logicalSize, {static_cast<float>(width), static_cast<float>(height)}));
}

core::Vec2 SdlHost::WindowPointToLogical(float x, float y) const {
    // Mouse positions come in the window's points, which a high-density screen draws with more pixels.
    float scale = 1;
    // With 1080 pixels across 540 points the scale is 2, and the point (100, 50) becomes pixel
    // (200, 100) before the letterbox maps it. Without a window, or at a width of 0, the scale
    // stays 1.
    if (window != nullptr) {
        int points = 0;
        int unused = 0;
        SDL_GetWindowSize(window, &points, &unused);
        scale = points > 0 ? Letterbox().WindowSize().x / static_cast<float>(points) : 1.0f;
    }
    return Letterbox().WindowToLogical({x * scale, y * scale});
}

// The counter's zero point is arbitrary, so only differences between two results mean something.
// Event timestamps come from SDL's millisecond clock and cannot be compared with these.
double SdlHost::NowSeconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Empties the queue in order and does not wait. A resize changes the letterbox at once, so pointer
// events behind it are already mapped with the new size.
void SdlHost::PollEvents(input::InputQueue& queue) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Translate(event, queue);
    }
}

// One SDL event gives no, one or two input events. For events without a pointer, the mouse device,
// id 0 and empty position merely fill the fields.
void SdlHost::Translate(const SDL_Event& event, input::InputQueue& queue) {
    using input::InputEventKind;
    using input::PointerDevice;
    switch (event.type) {
        case SDL_QUIT:
            queue.Push(Event(InputEventKind::Quit, PointerDevice::Mouse, 0, {}, event.quit.timestamp));
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            queue.Push(
                Event(InputEventKind::Background, PointerDevice::Mouse, 0, {}, event.common.timestamp));
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            queue.Push(
                Event(InputEventKind::Foreground, PointerDevice::Mouse, 0, {}, event.common.timestamp));
            break;
        case SDL_WINDOWEVENT:
            // SDL also sends RESTORED when a window leaves its maximized state, so a Foreground
            // can arrive without a Background before it.
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                event.window.event == SDL_WINDOWEVENT_RESTORED) {
                const bool hidden = event.window.event == SDL_WINDOWEVENT_MINIMIZED;
                queue.Push(Event(hidden ? InputEventKind::Background : InputEventKind::Foreground,
                                 PointerDevice::Mouse, 0, {}, event.window.timestamp));
            }
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                redrawRequested = true;  // the window system may have lost what was shown
            }
            // The letterbox is renewed first because the size the event carries, in pixels, is
            // read back from it.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                UpdateLetterbox();
                input::InputEvent resized =
                    Event(InputEventKind::Resize, PointerDevice::Mouse, 0, {}, event.window.timestamp);
                resized.windowSize = Letterbox().WindowSize();
                queue.Push(resized);
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat == 0 &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                queue.Push(Event(InputEventKind::Back, PointerDevice::Mouse, 0, {}, event.key.timestamp));
            }
            // Unlike the other keys here, repeats are let through, so a held Backspace goes on
            // erasing.
            if (event.key.keysym.sym == SDLK_BACKSPACE) {
                queue.Push(
                    Event(InputEventKind::EraseText, PointerDevice::Mouse, 0, {}, event.key.timestamp));
            }
            if (event.key.repeat == 0 &&
                (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)) {
                queue.Push(
                    Event(InputEventKind::SubmitText, PointerDevice::Mouse, 0, {}, event.key.timestamp));
            }
            // A paste arrives as the same Text event as typing, with the whole clipboard in one
            // piece. SDL allocates the text it returns, so it goes back through SDL_free.
            if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_v &&
                (event.key.keysym.mod & KMOD_CTRL) != 0 && SDL_HasClipboardText() == SDL_TRUE) {
                char* pasted = SDL_GetClipboardText();
                input::InputEvent paste =
                    Event(InputEventKind::Text, PointerDevice::Mouse, 0, {}, event.key.timestamp);
                paste.text = pasted != nullptr ? pasted : "";
                SDL_free(pasted);
                queue.Push(paste);
            }
            break;
        case SDL_TEXTINPUT: {
            input::InputEvent typed =
                Event(InputEventKind::Text, PointerDevice::Mouse, 0, {}, event.text.timestamp);
            typed.text = event.text.text;
            queue.Push(typed);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                break;  // a touch that SDL also reports as a mouse: the finger event has it already
            }
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const core::Vec2 position =
                WindowPointToLogical(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            input::InputEvent mouse = Event(down ? InputEventKind::PointerDown : InputEventKind::PointerUp,
                                            PointerDevice::Mouse, 0, position, event.button.timestamp);
            mouse.button = event.button.button;
            queue.Push(mouse);
            // The touch follows only real changes of the left button: a second press in a row, or
            // a release without a press, adds no touch event. A click gives four events: mouse
            // down, touch down, mouse up, touch up.
            if (settings.mouseActsAsTouch && event.button.button == SDL_BUTTON_LEFT &&
                down != mouseTouching) {
                mouseTouching = down;
                queue.Push(Event(mouse.kind, PointerDevice::Touch, input::MouseTouchId, position,
                                 event.button.timestamp));
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            const core::Vec2 position =
                WindowPointToLogical(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            queue.Push(Event(InputEventKind::PointerMove, PointerDevice::Mouse, 0, position,
                             event.motion.timestamp));
            // The touch exists only while the left button is held, so hovering moves just the
            // mouse.
            if (mouseTouching) {
                queue.Push(Event(InputEventKind::PointerMove, PointerDevice::Touch, input::MouseTouchId,
                                 position, event.motion.timestamp));
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            input::InputEvent wheel = Event(
                InputEventKind::Wheel, PointerDevice::Mouse, 0,
                WindowPointToLogical(static_cast<float>(x), static_cast<float>(y)), event.wheel.timestamp);
            // With flipped scrolling SDL reports both axes with the opposite sign, and this turns
            // them back: -0.5 becomes 0.5. The precise values keep the fractions of a step that
            // touchpads send.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            wheel.delta = {event.wheel.preciseX * flip, event.wheel.preciseY * flip};
            queue.Push(wheel);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const core::Vec2 windowSize = Letterbox().WindowSize();
            // WindowSize is in pixels already, so the density scale of mouse positions is not
            // needed: 0.25 of a width of 1080 is pixel 270.
            const core::Vec2 position =
                Letterbox().WindowToLogical({event.tfinger.x * windowSize.x, event.tfinger.y * windowSize.y});
            const InputEventKind kind = event.type == SDL_FINGERDOWN ? InputEventKind::PointerDown
                                        : event.type == SDL_FINGERUP ? InputEventKind::PointerUp
                                                                     : InputEventKind::PointerMove;
            queue.Push(Event(kind, PointerDevice::Touch, static_cast<std::int64_t>(event.tfinger.fingerId),
                             position, event.tfinger.timestamp));
            break;
        }
        default:
            break;
    }
}

// The empty id selects the output. Without it, a texture left as the target would be cleared
// instead.
void SdlHost::BeginDraw(core::Color color) {
    graphics->SetTarget({});
    graphics->Clear(color);
}

// Reads the area inside the letterbox, without the bars. SDL reads the current target, and its
// contents are undefined after Present, so call this between drawing and presenting. At a scale of
// 0.5, a logical screen of 1000 x 2000 is read as 500 x 1000 and stretched back.
void SdlHost::SaveScreenshot(const std::filesystem::path& file) {
    const host::Letterbox& box = Letterbox();
    const SDL_Rect shown{static_cast<int>(box.Offset().x), static_cast<int>(box.Offset().y),
                         static_cast<int>(box.LogicalSize().x * box.Scale()),
                         static_cast<int>(box.LogicalSize().y * box.Scale())};
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, shown.w, shown.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (pixels == nullptr) {
        throw SdlError("Cannot make the screenshot image");
    }
    // `saved` is the surface that gets written: `pixels` itself, or a second, scaled one. The
    // clean-ups compare the two so that one surface is not freed twice.
    SDL_Surface* saved = pixels;
    try {
        if (SDL_RenderReadPixels(renderer, &shown, SDL_PIXELFORMAT_RGBA32, pixels->pixels, pixels->pitch) !=
            0) {
            throw SdlError("Cannot read the frame");
        }
        // The image has the logical screen's size, whatever the window's.
        const int width = static_cast<int>(settings.logicalSize.x);
        const int height = static_cast<int>(settings.logicalSize.y);
        if (shown.w != width || shown.h != height) {
            saved = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
            if (saved == nullptr || SDL_BlitScaled(pixels, nullptr, saved, nullptr) != 0) {
                throw SdlError("Cannot scale the screenshot");
            }
        }
        if (IMG_SavePNG(saved, file.c_str()) != 0) {
            throw std::runtime_error("Cannot write the screenshot " + file.string() + ": " + IMG_GetError());
        }
    } catch (...) {
        if (saved != pixels && saved != nullptr) {
            SDL_FreeSurface(saved);
        }
        SDL_FreeSurface(pixels);
        throw;
    }
    if (saved != pixels) {
        SDL_FreeSurface(saved);
    }
    SDL_FreeSurface(pixels);
}

void SdlHost::Present() {
    SDL_RenderPresent(renderer);
}

void SdlHost::WaitForEvents(double seconds) {
    if (settings.headless) {
        return;  // the dummy driver has no events to wait for
    }
    // Fractions of a millisecond are cut off: 0.0125 seconds waits 12 milliseconds, and less than
    // 0.001, zero or a negative time returns at once.
    const int milliseconds = static_cast<int>(seconds * 1000);
    if (milliseconds > 0) {
        SDL_WaitEventTimeout(nullptr, milliseconds);  // leaves the event for PollEvents
    }
}

// The returned function captures nothing of the host, so it may be kept longer than the host
// lives. Translate drops the user event in its default case, so a wake-up adds no input.
std::function<void()> SdlHost::WakeUp() const {
    // A user event ends the wait; SDL's queue takes it from any thread, and refuses it after SDL_Quit.
    return [] {
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
    };
}

// Reading clears the request, so several exposures between two calls ask for a single redraw.
bool SdlHost::TakeRedrawRequest() {
    return std::exchange(redrawRequested, false);
}

}  // namespace brindlemoor::sdl
