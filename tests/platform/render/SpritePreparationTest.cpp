#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

#include "platform/core/ThreadPool.h"
#include "platform/host/NullGraphicsDevice.h"
#include "platform/render/ShapeCache.h"
#include "platform/render/ShapeRaster.h"
#include "platform/render/SpriteLibrary.h"

namespace brindlemoor::render {
namespace {

// A null device that keeps the pixels of every texture made from pixels.
class PixelKeepingDevice : public host::NullGraphicsDevice {
public:
    TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) override {
        const TextureId id = NullGraphicsDevice::CreateTexture(width, height, rgba);
        pixels[id.value].assign(rgba.begin(), rgba.end());
        ++uploads;
        return id;
    }

    std::map<std::uint32_t, std::vector<std::uint8_t>> pixels;
    int uploads = 0;
};

// Holds a one-thread pool's worker until opened, so a test decides when preparation runs.
class Gate {
public:
    void Wait() {
        std::unique_lock lock(mutex);
        opened.wait(lock, [this] { return open; });
    }
    void Open() {
        const std::lock_guard lock(mutex);
        open = true;
        opened.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
};

Shape Body(ShapeKind kind) {
    Shape shape;
    shape.kind = kind;
    shape.centre = {40, 30};
    shape.size = {60, 40};
    shape.cornerRadius = 12;
    shape.fillTop = {1, 0.2f, 0.1f, 1};
    shape.fillBottom = {0.1f, 0.2f, 1, 1};
    return shape;
}

SpriteArt ArtOf(Shape shape) {
    return {{80, 60}, {shape}, 100};
}

class SpritePreparation : public ::testing::Test {
protected:
    ~SpritePreparation() override {
        gate.Open();
        pool.WaitIdle();
    }
    // The worker waits at the gate before it takes any preparation.
    void HoldTheWorker() {
        pool.Post([this] { gate.Wait(); });
    }

    Gate gate;
    core::ThreadPool pool{1};
    PixelKeepingDevice device;
};

TEST_F(SpritePreparation, PixelsDrawnOnAWorkerAreTheMainThreadsToTheByte) {
    Shape outlined = Body(ShapeKind::RoundedRect);
    outlined.outlineWidth = 4;
    outlined.outlineColor = {0.2f, 0.1f, 0.3f, 1};
    Shape shadowed = Body(ShapeKind::RoundedRect);
    shadowed.size = {40, 24};
    shadowed.shadowBlur = 8;
    shadowed.shadowOffset = {0, 3};
    Shape translucent = Body(ShapeKind::Ellipse);
    translucent.fillTop.a = 0.6f;
    const std::map<std::string, Shape> cases = {{"gradient", Body(ShapeKind::RoundedRect)},
                                                {"outline", outlined},
                                                {"shadow", shadowed},
                                                {"ellipse", translucent}};
    ShapeCache cache(device);
    SpriteLibrary sprites(cache);
    for (const auto& [name, shape] : cases) {
        sprites.Register(name, ArtOf(shape));
    }
    sprites.PrepareAllAsync(pool);
    sprites.FinishPreparation();
    EXPECT_FALSE(sprites.IsPreparing());
    EXPECT_TRUE(sprites.Undrawn().empty());
    for (const auto& [name, shape] : cases) {
        const ShapePixels onMainThread = RasterizeShapes({80, 60}, std::span(&shape, 1));
        const SpriteImage* image = sprites.Find(name);
        ASSERT_NE(image, nullptr) << name;
        EXPECT_EQ(device.pixels.at(image->texture.value), onMainThread.rgba) << name;
        const size_t middle = (30 * 80 + 40) * 4;
        EXPECT_GT(onMainThread.rgba[middle + 3], 100) << name << ": the shape is drawn";
    }
    EXPECT_EQ(device.uploads, 4) << "each sprite uploaded once, by the preparation";
}

TEST_F(SpritePreparation, ASpriteAskedForBeforeItsPixelsAreReadyIsDrawnAtOnceAndOnlyOnce) {
    ShapeCache cache(device);
    SpriteLibrary sprites(cache);
    sprites.Register("early", ArtOf(Body(ShapeKind::Ellipse)));
    sprites.Register("later", ArtOf(Body(ShapeKind::RoundedRect)));
    HoldTheWorker();
    sprites.PrepareAllAsync(pool);
    EXPECT_EQ(sprites.UploadPrepared(10), 0) << "nothing is ready while the worker is held";

    const SpriteImage* early = sprites.Find("early");
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(device.TextureSize(early->texture), (core::Vec2{80, 60}));
    const Shape body = Body(ShapeKind::Ellipse);
    EXPECT_EQ(device.pixels.at(early->texture.value), RasterizeShapes({80, 60}, std::span(&body, 1)).rgba);
    EXPECT_TRUE(sprites.IsPreparing()) << "the other sprite is still on its way";

    gate.Open();
    sprites.FinishPreparation();
    EXPECT_FALSE(sprites.IsPreparing());
    EXPECT_EQ(sprites.Find("early")->texture, early->texture);
    EXPECT_EQ(device.uploads, 2) << "the sprite drawn at once keeps its texture and is uploaded once";
}

TEST_F(SpritePreparation, UploadsComeInBatchesAndArtReplacedMeanwhileIsDrawnAnew) {
    ShapeCache cache(device);
    SpriteLibrary sprites(cache);
    for (const char* name : {"a", "b", "c"}) {
        sprites.Register(name, ArtOf(Body(ShapeKind::RoundedRect)));
    }
    HoldTheWorker();
    sprites.PrepareAllAsync(pool);
    const Shape replaced = Body(ShapeKind::Ellipse);
    sprites.Register("c", ArtOf(replaced));
    gate.Open();
    pool.WaitIdle();

    EXPECT_EQ(sprites.UploadPrepared(1), 1);
    EXPECT_EQ(sprites.UploadPrepared(5), 1) << "the replaced art's pixels are not uploaded";
    EXPECT_FALSE(sprites.IsPreparing());
    ASSERT_EQ(sprites.Undrawn(), (std::vector<std::string>{"c"}));
    const SpriteImage* c = sprites.Find("c");
    EXPECT_EQ(device.pixels.at(c->texture.value), RasterizeShapes({80, 60}, std::span(&replaced, 1)).rgba);
}

TEST_F(SpritePreparation, PreparationFinishingAfterTheLibraryIsGoneIsHarmless) {
    {
        auto cache = std::make_unique<ShapeCache>(device);
        auto sprites = std::make_unique<SpriteLibrary>(*cache);
        for (int i = 0; i < 8; ++i) {
            sprites->Register("sprite_" + std::to_string(i), ArtOf(Body(ShapeKind::Ellipse)));
        }
        HoldTheWorker();
        sprites->PrepareAllAsync(pool);
        sprites.reset();
        cache.reset();
    }
    gate.Open();
    pool.WaitIdle();
    EXPECT_EQ(device.uploads, 0);
    EXPECT_EQ(device.TextureCount(), 0);
}

}  // namespace
}  // namespace brindlemoor::render
