#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/host/NullGraphicsDevice.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/RenderList.h"
#include "platform/testing/TestWorld.h"

namespace brindlemoor::render {
namespace {

TEST(ParticleSystem, EmitsAtItsRateAndEachParticleLivesItsLifetime) {
    testing::TestWorld world(0.01);
    world.LoadScene("Scene", [](engine::Scene&) {});
    auto& object = world.Engine().CreateObject("Stream");
    object.Transform().SetPosition({1, 5, 0});
    auto& stream = object.AddComponent<ParticleSystem>();
    stream.SetRate(100);
    stream.SetLifetime(0.5f);
    stream.SetSpeed(2);
    stream.SetGravity(0);
    stream.SetStartColor({0.2f, 0.4f, 0.9f, 1});

    world.AdvanceMilliseconds(250);
    EXPECT_NEAR(static_cast<int>(stream.Particles().size()), 25, 1);
    const Particle& oldest = stream.Particles().front();
    EXPECT_NEAR(oldest.position.y, 5 - 2 * oldest.age, 1e-3f) << "thrown straight down at its speed";
    EXPECT_EQ(oldest.color, (core::Color{0.2f, 0.4f, 0.9f, 1}));

    world.AdvanceMilliseconds(1000);
    EXPECT_NEAR(static_cast<int>(stream.Particles().size()), 50, 1) << "as many born as die";

    stream.Stop();
    world.AdvanceMilliseconds(400);
    EXPECT_GT(stream.Particles().size(), 0u) << "stopping lets the live ones finish";
    world.AdvanceMilliseconds(150);
    EXPECT_TRUE(stream.Particles().empty());

    world.Engine().SetTimeScale(0);
    stream.Play();
    world.AdvanceMilliseconds(500);
    EXPECT_TRUE(stream.Particles().empty()) << "game time drives the stream";
}

TEST(ParticleSystemRenderer, DrawsEachParticleAndItsEmissionGlowOnTop) {
    testing::TestWorld world;
    world.LoadScene("Scene", [](engine::Scene&) {});
    RenderList list(world.Engine());
    auto& camera = world.Engine().CreateObject("Camera").AddComponent<engine::Camera>();
    camera.SetMain(true);
    auto& object = world.Engine().CreateObject("Stream");
    auto& stream = object.AddComponent<ParticleSystem>();
    stream.Stop();
    for (int i = 0; i < 3; ++i) {
        stream.Play();
        stream.Simulate(1 / stream.Rate());  // one particle each
        stream.Stop();
    }
    ASSERT_EQ(stream.Particles().size(), 3u);
    auto& renderer = object.AddComponent<ParticleSystemRenderer>();

    list.Build(&camera, {1080, 1920});
    ASSERT_EQ(list.Batches().size(), 1u) << "without emission: the particles alone";
    EXPECT_EQ(list.Batches()[0].indexCount, 3 * 6);

    renderer.Material().SetColor(ParticleSystemRenderer::EmissionProperty, {0.5f, 0.6f, 0.1f, 1});
    list.Build(&camera, {1080, 1920});
    ASSERT_EQ(list.Batches().size(), 2u);
    EXPECT_EQ(list.Batches()[1].blend, BlendMode::Additive);
    EXPECT_EQ(list.Batches()[1].indexCount, 3 * 6);
}

}  // namespace
}  // namespace brindlemoor::render
