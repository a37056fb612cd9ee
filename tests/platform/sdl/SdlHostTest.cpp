#include "platform/sdl/SdlHost.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/SdlTextRasterizer.h"

namespace brindlemoor::sdl {
namespace {

const std::filesystem::path Fonts = std::filesystem::path(BRINDLEMOOR_ASSETS_DIR) / "fonts";

class SdlHostTest : public ::testing::Test {
protected:
    static SdlHostSettings Headless() {
        SdlHostSettings settings;
        settings.headless = true;
        settings.fontsFolder = Fonts;
        return settings;
    }

    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    SdlHost host{Headless()};
    input::InputQueue queue;
};

TEST_F(SdlHostTest, FingersAreTouchesInLogicalPixelsAndTheMouseAlsoActsAsATouch) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 42;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    Push(finger);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 200;
    Push(press);
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    Push(escape);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);

    host.PollEvents(queue);
    queue.BeginFrame();
    const auto events = queue.Events();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].device, input::PointerDevice::Touch);
    EXPECT_EQ(events[0].kind, input::InputEventKind::PointerDown);
    EXPECT_EQ(events[0].pointerId, 42);
    EXPECT_EQ(events[0].position, (core::Vec2{540, 480}));
    EXPECT_EQ(events[1].device, input::PointerDevice::Mouse);
    EXPECT_EQ(events[1].button, input::LeftMouseButton);
    EXPECT_EQ(events[1].position, (core::Vec2{100, 200}));
    EXPECT_EQ(events[2].device, input::PointerDevice::Touch);
    EXPECT_EQ(events[2].pointerId, input::MouseTouchId);
    EXPECT_EQ(events[3].kind, input::InputEventKind::Back);
    EXPECT_EQ(events[4].kind, input::InputEventKind::Quit);
}

TEST_F(SdlHostTest, DrawsTextFromTheBundledFontsAndNamesAMissingOne) {
    render::TextRasterizer& text = host.Text();
    const render::TextBitmap bitmap = text.Rasterize({"Bold", 48, 0}, "Pour!");
    ASSERT_GT(bitmap.width, 48);
    EXPECT_EQ(text.Measure({"Bold", 48, 0}, "Pour!"),
              (core::Vec2{static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)}));
    int inked = 0;
    for (size_t i = 3; i < bitmap.rgba.size(); i += 4) {
        inked += bitmap.rgba[i] > 200 ? 1 : 0;
    }
    EXPECT_GT(inked, 100);
    const render::TextBitmap wrapped =
        text.Rasterize({"Medium", 48, 200}, "Pour until every bottle holds one colour");
    EXPECT_LE(wrapped.width, 200);
    EXPECT_GT(wrapped.height, 2 * bitmap.height) << "wraps onto several lines";
    EXPECT_THROW(text.Rasterize({"Comic", 48, 0}, "x"), std::invalid_argument);

    try {
        SdlTextRasterizer missing(Fonts / "nowhere");
        ADD_FAILURE() << "a missing font folder must fail";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("nowhere/Quicksand-Bold.ttf"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace brindlemoor::sdl
