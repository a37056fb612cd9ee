/*
 * Checks a host's input, its text drawing and the renderer it uses for a window. Events are pushed
 * into SDL's own queue, moved by PollEvents into an InputQueue and read there after BeginFrame.
 * Text is drawn by a rasterizer, either at once or as a future, and the bitmaps are judged by
 * their size, their alpha bytes or equality with each other. The fixture's host is headless; one
 * test opens a real window and skips itself where the display does not suit it.
 */
#include "platform/sdl/SdlHost.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/SdlTextRasterizer.h"
#include "platform/sdl/WindowRenderer.h"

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

    // SDL copies the event, so the local one may go out of scope. The assertion leaves only this
    // helper: after a failed push the calling test still goes on.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // The widest gap, over the lines of `lineHeight` rows, between the bitmap's left (or right) edge
    // and the line's ink.
    static int WidestMargin(const render::TextBitmap& bitmap, int lineHeight, bool fromLeft) {
        int widest = 0;
        // The bitmap's height need not be an exact multiple of the line's, so the last line may
        // lack up to a quarter. With lines of 60 and a height of 230, the line at 180 still
        // counts, as 240 <= 245. The line height must be above zero for the loop to advance.
        for (int top = 0; top + lineHeight <= bitmap.height + lineHeight / 4; top += lineHeight) {
            // A line without ink keeps this value and reports the full width. Each hit lowers it,
            // so further rows are searched only as far as the nearest ink found yet.
            int margin = bitmap.width;
            for (int y = top; y < std::min(top + lineHeight, bitmap.height); ++y) {
                for (int i = 0; i < margin; ++i) {
                    const int x = fromLeft ? i : bitmap.width - 1 - i;
                    // Only alpha above half counts as ink, which leaves out the faint pixels of
                    // smoothed edges.
                    if (bitmap.rgba[static_cast<size_t>((y * bitmap.width + x) * 4 + 3)] > 128) {
                        margin = i;
                        break;
                    }
                }
            }
            widest = std::max(widest, margin);
        }
        return widest;
    }

    SdlHost host{Headless()};
    input::InputQueue queue;
};

TEST_F(SdlHostTest, FingersAreTouchesInLogicalPixelsAndTheMouseAlsoActsAsATouch) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 42;
    // SDL gives finger positions as fractions of the window, unlike the mouse's pixels below. On
    // the 1080 x 1920 image these become 540 and 480.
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
    // Four events were pushed, but the mouse press arrives twice, first as the mouse and then as a
    // touch with an id of its own.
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
    // The last number of the style is the width to wrap at; 0 keeps the text on one line.
    const render::TextBitmap bitmap = text.Rasterize({"Bold", 48, 0}, "Pour!");
    ASSERT_GT(bitmap.width, 48);
    EXPECT_EQ(text.Measure({"Bold", 48, 0}, "Pour!"),
              (core::Vec2{static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)}));
    int inked = 0;
    // Starts at 3 and steps by 4 to visit the alpha bytes alone. Counting strong ones makes a
    // blank bitmap of the right size fail.
    for (size_t i = 3; i < bitmap.rgba.size(); i += 4) {
        inked += bitmap.rgba[i] > 200 ? 1 : 0;
    }
    EXPECT_GT(inked, 100);
    const render::TextBitmap wrapped =
        text.Rasterize({"Medium", 48, 200}, "Pour until every bottle holds one colour");
    EXPECT_LE(wrapped.width, 200);
    EXPECT_GT(wrapped.height, 2 * bitmap.height) << "wraps onto several lines";
    EXPECT_THROW(text.Rasterize({"Comic", 48, 0}, "x"), std::invalid_argument);

    // The constructor itself must fail, before any text is asked for, and its message must hold
    // the path of the font file it looked for.
    try {
        SdlTextRasterizer missing(Fonts / "nowhere");
        ADD_FAILURE() << "a missing font folder must fail";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("nowhere/Quicksand-Bold.ttf"), std::string::npos)
            << error.what();
    }
}

// Needs a display (run under xvfb-run): a virtual one has no direct rendering, so its OpenGL would be
// drawn on the CPU, slow to start and to present.
TEST(SdlHostWindow, WithoutDirectRenderingTheWindowIsDrawnBySdlsSoftwareRendererWithoutOpenGl) {
    SdlHostSettings settings;
    settings.fontsFolder = Fonts;
    // An optional lets the host be built inside the try block and still be there after it.
    std::optional<SdlHost> host;
    try {
        host.emplace(settings);
    } catch (const NoDisplayError&) {
        GTEST_SKIP() << "no display";
    }
    // A hidden window of its own answers the question about OpenGL, so the host's window is not
    // touched. It is destroyed before the skip below, which leaves the test.
    SDL_Window* probe = SDL_CreateWindow("probe", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
    ASSERT_NE(probe, nullptr) << SDL_GetError();
    const bool onTheCard = DrawsOpenGlOnTheCard(probe);
    SDL_DestroyWindow(probe);
    // SDL also reads this hint from the environment. When it is set, the renderer was picked from
    // outside, and its name would say nothing about the host's own choice.
    if (onTheCard || SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr) {
        GTEST_SKIP() << "this display draws OpenGL on a graphics card, or the renderer was chosen";
    }
    EXPECT_EQ(host->RendererName(), "software");
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr) << "nothing started OpenGL for the window's image";
    host->BeginDraw({0.2f, 0.4f, 0.6f, 1});
    host->Present();
    // Asked again because drawing and presenting a frame could still have started a context.
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
}

// What the game does at its launch: the screens' texts are drawn on the font thread while the main
// thread draws its own, some at the same sizes, and the host closes with some still queued.
TEST(SdlTextRasterizer, TextsDrawnLaterMatchTheMainThreadsAndFinishBeforeTheFontsClose) {
    const std::vector<render::TextStyle> styles{
        {"Bold", 48, 0}, {"Medium", 36, 300, render::LineAlign::Centre}, {"Bold", 120, 0}};
    const std::vector<std::string> texts{"Play", "Level 12", "Pour until every bottle holds one colour",
                                         "Brindlemoor", "Loading…"};
    // The futures are declared outside the block so that they outlive the rasterizer; their
    // results are fetched only after it is gone.
    std::vector<std::future<render::TextBitmap>> later;
    std::vector<render::TextBitmap> now;
    std::future<render::TextBitmap> unknownFont;
    std::future<render::TextBitmap> queuedAtTheEnd;
    {
        SdlTextRasterizer text(Fonts);
        // Queues 4 * 3 * 5 = 60 drawings before the calling thread draws its own 15, so that the
        // two can overlap.
        for (int round = 0; round < 4; ++round) {
            for (const render::TextStyle& style : styles) {
                for (const std::string& value : texts) {
                    later.push_back(text.RasterizeLater(style, value));
                }
            }
        }
        for (const render::TextStyle& style : styles) {
            for (const std::string& value : texts) {
                now.push_back(text.Rasterize(style, value));
                EXPECT_EQ(text.Measure(style, value), (core::Vec2{static_cast<float>(now.back().width),
                                                                  static_cast<float>(now.back().height)}));
            }
        }
        // The call itself must not throw for an unknown font: the error is kept in the future and
        // comes out at get().
        unknownFont = text.RasterizeLater({"Comic", 48, 0}, "x");
        queuedAtTheEnd = text.RasterizeLater({"Medium", 64, 0}, "Skip");
    }
    ASSERT_EQ(later.size(), 4 * now.size());
    for (size_t i = 0; i < later.size(); ++i) {
        const render::TextBitmap drawn = later[i].get();
        // Both lists were filled with styles outside and texts inside, so the remainder finds the
        // partner. For i = 37 it is 37 % 15 = 7, the second style with the third text, and 37 % 5
        // = 2 names that same text.
        const render::TextBitmap& expected = now[i % now.size()];
        EXPECT_EQ(drawn.width, expected.width) << texts[i % texts.size()];
        EXPECT_EQ(drawn.height, expected.height);
        EXPECT_TRUE(drawn.rgba == expected.rgba) << "the same pixels as drawn for the main thread";
    }
    EXPECT_THROW(unknownFont.get(), std::invalid_argument);
    EXPECT_GT(queuedAtTheEnd.get().width, 64) << "queued work is drawn before the fonts close";
}

TEST_F(SdlHostTest, WrappedLinesLineUpLeftCentredOrRight) {
    render::TextRasterizer& text = host.Text();
    // Lines of unequal widths: "Pour until" / "every bottle" / "is one" / "colour".
    const std::string lines = "Pour until every bottle is one colour";
    const auto draw = [&](render::LineAlign align) {
        return text.Rasterize({"Medium", 48, 300, align}, lines);
    };
    // The height of one unwrapped line in the same font and size, the step by which WidestMargin
    // cuts the wrapped bitmap into lines.
    const int line = text.Rasterize({"Medium", 48, 0}, "Pour").height;
    const auto margin = [&](render::LineAlign align, bool fromLeft) {
        return WidestMargin(draw(align), line, fromLeft);
    };
    // A flush edge keeps at most a space's width (the line's trailing space) and the side bearing.
    EXPECT_LT(margin(render::LineAlign::Left, true), 24);
    // On the ragged side the widest margin belongs to the shortest line, so one clearly short line
    // is enough to pass.
    EXPECT_GT(margin(render::LineAlign::Left, false), 40);
    const int centredLeft = margin(render::LineAlign::Centre, true);
    EXPECT_GT(centredLeft, 20);
    // The two sides need not match exactly, as a trailing space can shift a line's ink off the
    // middle.
    EXPECT_NEAR(centredLeft, margin(render::LineAlign::Centre, false), 20) << "about as much room each side";
    EXPECT_LT(margin(render::LineAlign::Right, false), 24);
    EXPECT_GT(margin(render::LineAlign::Right, true), 40);
}

}  // namespace
}  // namespace brindlemoor::sdl
