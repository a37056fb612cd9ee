// The cost of a busy frame: 500 world sprites (a fifth of them turning every frame), 20 text labels
// and 50 interface panels on the 1080 x 1920 screen, drawn headless by SDL's software renderer.
// UpdateAndBuild is the game's side of a frame (the engine's update and building the render list);
// FullFrame adds the drawing. Run: build/.../bench/render/render_bench
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/host/FrameLoop.h"
#include "platform/render/Quad.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/rx/ManualTimerScheduler.h"
#include "platform/sdl/SdlHost.h"

namespace {

using namespace brindlemoor;

constexpr int Sprites = 500;
constexpr int Labels = 20;
constexpr int Panels = 50;

// Turns its object by 2 about z in each update, starting from the angle it reads back, so the
// steps add up from frame to frame. The x and y angles are written as 0.
class Spinner : public engine::Component {
public:
    void Update() override {
        const core::Vec3 angles = Transform().LocalEulerAngles();
        Transform().SetLocalEulerAngles({0, 0, angles.z + 2});
    }
};

// Centres the disc in an image of size + 8, which leaves 4 on every side for the outline of 3. For
// size 40 the image is 48 wide and the centre is at 24, so the caller must register it with that
// same margin.
render::Shape Disc(float size, core::Color color) {
    render::Shape shape;
    shape.kind = render::ShapeKind::Ellipse;
    shape.centre = {size / 2 + 4, size / 2 + 4};
    shape.size = {size, size};
    shape.fillTop = color;
    shape.fillBottom = color * 0.7f;
    shape.outlineWidth = 3;
    shape.outlineColor = {1, 1, 1, 0.8f};
    return shape;
}

class BusyScene {
public:
    // Everything costly happens here, outside the timed loops. The panel's texture is made before
    // the build hook that submits it is added, and the three frames at the end run the requested
    // scene load and the first builds before anything is measured. The scene callback and the hook
    // both capture this, so the object must stay where it was constructed.
    BusyScene() : host(Settings()), runtime(timers), loop(host, runtime) {
        const std::array<core::Color, 4> colors{
            {{0.9f, 0.6f, 0, 1}, {0.3f, 0.7f, 0.9f, 1}, {0, 0.6f, 0.45f, 1}, {0.8f, 0.47f, 0.65f, 1}}};
        for (int i = 0; i < 4; ++i) {
            // Gives sizes 40, 52, 64 and 76, registered as disc0 to disc3, the names Build picks
            // from.
            const float size = 40 + 12 * static_cast<float>(i);
            loop.Sprites().Register(
                "disc" + std::to_string(i),
                {{size + 8, size + 8}, {Disc(size, colors[static_cast<size_t>(i)])}, 100});
        }
        render::Shape panel;
        panel.centre = {130, 50};
        panel.size = {240, 80};
        panel.cornerRadius = 24;
        panel.fillTop = {0.95f, 0.95f, 1, 0.9f};
        panel.fillBottom = {0.8f, 0.8f, 0.9f, 0.9f};
        panel.shadowBlur = 8;
        panel.shadowOffset = {0, 4};
        panelTexture = loop.Shapes().Get({260, 100}, std::span(&panel, 1));

        runtime.Engine().Scenes().Register("Busy", [this](engine::Scene& scene) { Build(scene); });
        runtime.Engine().Scenes().LoadSceneAsync("Busy");
        loop.Renders().AddBuildHook([this](render::RenderList& list) { SubmitInterface(list); });
        for (int frame = 0; frame < 3; ++frame) {
            loop.RunFrame(1.0 / 60);
        }
    }

    // The game's side of a frame: the engine's update and the render list, without drawing.
    void UpdateAndBuild() {
        runtime.RunFrame(1.0 / 60);
        loop.Renders().Build(runtime.Engine().MainCamera(), host.LogicalSize());
        // Closes the text cache's frame after the build, since SubmitInterface asks that cache for
        // its labels.
        loop.Texts().EndFrame();
    }

    void FullFrame() { loop.RunFrame(1.0 / 60); }

    int Batches() const {
        // The cast only reaches Renders() on the loop; nothing is changed. The number describes
        // the latest build.
        return static_cast<int>(const_cast<host::FrameLoop&>(loop).Renders().Batches().size());
    }

private:
    static sdl::SdlHostSettings Settings() {
        sdl::SdlHostSettings settings;
        settings.headless = true;
        settings.fontsFolder = std::filesystem::path(BRINDLEMOOR_ASSETS_DIR) / "fonts";
        return settings;
    }

    void Build(engine::Scene& scene) {
        auto& camera = scene.CreateObject("Camera").AddComponent<engine::Camera>();
        camera.SetMain(true);
        camera.SetOrthographicSize(9.6f);
        // A fixed seed puts the sprites in the same places on every run, so timings can be
        // compared.
        std::uint32_t random = 12345;
        auto next = [&random](float low, float high) {
            random = random * 1664525u + 1013904223u;
            // The unsigned product wraps modulo 2^32. The top 24 bits divided by 2^24 give a
            // fraction from 0 up to but not including 1, which a float holds exactly: 2^31 becomes
            // 0.5, and next(-5, 5) returns 0.
            return low + (high - low) * static_cast<float>(random >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < Sprites; ++i) {
            auto& object = scene.CreateObject("Sprite " + std::to_string(i));
            // Braces evaluate from left to right, so x takes the first draw and y the second.
            object.Transform().SetPosition({next(-5, 5), next(-9, 9), 0});
            auto& sprite = object.AddComponent<render::SpriteRenderer>();
            sprite.SetSpriteName("disc" + std::to_string(i % 4));
            sprite.SetSortingOrder(i % 7);
            if (i % 5 == 0) {
                object.AddComponent<Spinner>();
            }
        }
    }

    void SubmitInterface(render::RenderList& list) {
        // The two buffers are reused for every quad, which avoids allocating per element. They are
        // refilled straight after Submit, so Submit must have finished with them when it returns.
        vertices.clear();
        indices.clear();
        for (int i = 0; i < Panels; ++i) {
            // Four columns 265 apart hold panels 260 wide, while rows 55 apart overlap panels 100
            // high. Panel 5 is in column 1 of row 1, at x 285 and y 1255.
            const float x = 20 + static_cast<float>(i % 4) * 265;
            const float y = 1200 + static_cast<float>(i / 4) * 55;
            vertices.clear();
            indices.clear();
            render::AppendQuad(vertices, indices, {x, y, 260, 100}, core::Color::White());
            list.Submit({vertices, indices, panelTexture, render::BlendMode::Alpha, std::nullopt, {0, i}});
        }
        for (int i = 0; i < Labels; ++i) {
            const render::TextImage& text =
                loop.Texts().Get({"Bold", 40, 0}, "Level " + std::to_string(i + 1));
            vertices.clear();
            indices.clear();
            render::AppendQuad(vertices, indices,
                               {40, 60 + static_cast<float>(i) * 52, text.size.x, text.size.y},
                               {0.1f, 0.1f, 0.2f, 1});
            list.Submit({vertices, indices, text.texture, render::BlendMode::Alpha, std::nullopt, {1, i}});
        }
    }

    // The order of these fields matters: runtime is built on timers, and loop on host and runtime,
    // so loop is also destroyed first.
    rx::ManualTimerScheduler timers;
    sdl::SdlHost host;
    runtime::Runtime runtime;
    host::FrameLoop loop;
    render::TextureId panelTexture;
    std::vector<render::Vertex> vertices;
    std::vector<int> indices;
};

BusyScene& Scene() {
    // Built on the first call and shared by both benchmarks, so repeated runs of either do not pay
    // for the setup again.
    static BusyScene scene;
    return scene;
}

void UpdateAndBuild(benchmark::State& state) {
    BusyScene& scene = Scene();
    for (auto _ : state) {
        scene.UpdateAndBuild();
    }
    state.counters["batches"] = scene.Batches();
}
BENCHMARK(UpdateAndBuild)->Unit(benchmark::kMicrosecond);

void FullFrame(benchmark::State& state) {
    BusyScene& scene = Scene();
    for (auto _ : state) {
        scene.FullFrame();
    }
}
BENCHMARK(FullFrame)->Unit(benchmark::kMillisecond);

}  // namespace
