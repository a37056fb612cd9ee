#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/host/Host.h"
#include "platform/host/Letterbox.h"
#include "platform/rx/Subscription.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace brindlemoor::sdl {

class SdlGraphicsDevice;
class SdlTextRasterizer;

// No window can open because the machine has no display.
class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SdlHostSettings {
    // No window and no sound device: SDL's dummy video and audio drivers, drawing with the software
    // renderer into an offscreen image of the logical size.
    bool headless = false;
    core::Vec2 logicalSize = host::LogicalScreenSize;
    core::Vec2 windowSize{540, 960};  // the window's first size; it can be resized
    std::string title = "Brindlemoor";
    std::filesystem::path fontsFolder;
    // The left mouse button also acts as a touch (id input::MouseTouchId), besides its mouse events.
    bool mouseActsAsTouch = true;
};

// The desktop host on SDL2: a resizable window showing the logical screen letterboxed, or an
// offscreen image when headless; SDL's finger events are the touches; Escape is the back key.
class SdlHost : public host::Host {
public:
    // Throws NoDisplayError when a window was asked for and there is no display, std::runtime_error
    // for the rest (a missing font names its file).
    explicit SdlHost(const SdlHostSettings& settings);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    core::Vec2 LogicalSize() const override { return settings.logicalSize; }
    void PollEvents(input::InputQueue& queue) override;
    render::GraphicsDevice& Graphics() override;
    render::TextRasterizer& Text() override;
    audio::AudioMixer& Audio() override { return *audio; }
    double NowSeconds() const override;
    void BeginDraw(core::Color color) override;
    void SaveScreenshot(const std::filesystem::path& file) override;
    void Present() override;
    void WaitForEvents(double seconds) override;
    std::function<void()> WakeUp() const override;
    bool TakeRedrawRequest() override;

    bool IsHeadless() const { return settings.headless; }
    // SDL's name of the renderer drawing the frames ("software", "opengl"...).
    std::string RendererName() const;
    const host::Letterbox& Letterbox() const;

private:
    void Release();
    void Translate(const SDL_Event& event, input::InputQueue& queue);
    void UpdateLetterbox();
    core::Vec2 WindowPointToLogical(float x, float y) const;

    SdlHostSettings settings;
    SDL_Window* window = nullptr;
    SDL_Surface* offscreen = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlGraphicsDevice> graphics;
    std::unique_ptr<SdlTextRasterizer> text;
    std::unique_ptr<audio::AudioMixer> audio;
    bool mouseTouching = false;
    bool redrawRequested = false;
    rx::Subscription vSync;  // a window presents on the refresh while the setting says so
};

}  // namespace brindlemoor::sdl
