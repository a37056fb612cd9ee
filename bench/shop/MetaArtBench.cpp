// The art of the main scene: the six backgrounds, the shop's cards and buttons, the merge board's
// sprites and the bottles' glass that the board and the cards show. DrawAll times drawing every
// sprite on one core (the launch draws them on workers while its picture shows); its texture
// memory must stay under 64 MB, and every sprite must be registered with the main scene's, which
// the session registers before it starts preparing them.
// Run: build/.../bench/shop/meta_art_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MetaScene.h"
#include "level/GlassSkin.h"
#include "platform/host/NullGraphicsDevice.h"
#include "platform/render/ShapeCache.h"
#include "platform/render/SpriteLibrary.h"
#include "shop/ShopArt.h"
#include "targets/BenchTargets.h"

namespace {

using namespace brindlemoor;

constexpr double MemoryBudgetMb = 64;

struct Art {
    host::NullGraphicsDevice device;
    render::ShapeCache shapes{device};
    render::SpriteLibrary sprites{shapes};

    Art() {
        level::RegisterGlassSprites(sprites);
        app::MetaScene::RegisterSprites(sprites);
    }
};

void DrawAll(benchmark::State& state) {
    double bytes = 0;
    double glassBytes = 0;  // the level's bottles, which the board and the cards show too
    int count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto art = std::make_unique<Art>();
        const std::vector<std::string> names = art->sprites.Undrawn();
        state.ResumeTiming();
        art->sprites.PrepareAll();
        state.PauseTiming();
        bytes = 0;
        glassBytes = 0;
        for (const std::string& name : names) {
            const core::Vec2 size = art->sprites.Find(name)->pixelSize;
            const double taken = static_cast<double>(size.x) * size.y * 4;
            bytes += taken;
            glassBytes += name.starts_with("glass_") ? taken : 0;
        }
        count = static_cast<int>(names.size());
        art.reset();
        state.ResumeTiming();
    }
    const double megabytes = bytes / (1024 * 1024);
    state.counters["sprites"] = count;
    state.counters["texture_MB"] = megabytes;
    state.counters["of_it_glass_MB"] = glassBytes / (1024 * 1024);
    if (megabytes >= MemoryBudgetMb) {
        bench::MissTarget(state, "the main scene's art takes " + std::to_string(megabytes) +
                                     " MB of textures, over " + std::to_string(MemoryBudgetMb));
    }
}
BENCHMARK(DrawAll)->Unit(benchmark::kMillisecond)->Iterations(5);

// The shop's sprites are registered with the main scene's, before the session's workers start.
void ShopArtRegisteredWithTheMainScene(benchmark::State& state) {
    for (auto _ : state) {
        host::NullGraphicsDevice device;
        render::ShapeCache shapes(device);
        render::SpriteLibrary shop(shapes);
        shop::RegisterShopSprites(shop);
        Art main;
        for (const std::string& name : shop.Undrawn()) {
            if (!main.sprites.Contains(name)) {
                bench::MissTarget(state,
                                  "the shop's sprite " + name + " is not registered with the main scene's");
                return;
            }
        }
        state.counters["shop_sprites"] = shop.Count();
    }
}
BENCHMARK(ShopArtRegisteredWithTheMainScene)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunBenchmarks(argc, argv);
}
