/*
 * Checks the synthesized game sounds as raw samples, then checks that play on a real board
 * triggers them. The first test needs no scene: it measures length and peak of what
 * SynthesizeSound returns. The fixture binds a recording player in place of audio output, and its
 * test compares the recorded volume group and sound id with the taps made.
 */
#include "level/LevelSounds.h"

#include "level/GlassClips.h"
#include "level/fixture/LevelPlayFixture.h"
#include "platform/audio/SamplePlayer.h"
#include "platform/engine/GameObject.h"

namespace brindlemoor::level::testing {
namespace {

TEST(GameSounds, APourLastsAsLongAsTheLiquidRunsAndEverySoundIsAudibleAndUnclipped) {
    constexpr int Rate = audio::SamplePlayer::SampleRate;
    for (int layers = 1; layers <= 3; ++layers) {
        // The expected length is the flow time less 500 ms, turned into samples with integer
        // division, so a fraction of a sample is dropped.
        const auto pour = SynthesizeSound(GameSound::Pour, layers, Rate);
        EXPECT_EQ(pour.size(), static_cast<size_t>((FlowMilliseconds(layers) - 500) * Rate / 1000)) << layers;
    }
    for (GameSound sound : {GameSound::Lift, GameSound::Pour, GameSound::Refused, GameSound::BottleCompleted,
                            GameSound::LevelCompleted, GameSound::Undo, GameSound::Hint}) {
        const auto samples = SynthesizeSound(sound, 2, Rate);
        ASSERT_FALSE(samples.empty());
        float peak = 0;
        for (float sample : samples) {
            peak = std::max(peak, std::abs(sample));
        }
        EXPECT_GT(peak, 0.1f);
        // The ceiling is 0.9 of full scale; the tiny extra allows for float rounding.
        EXPECT_LE(peak, 0.9f + 1e-6f);
    }
}

class LevelSoundsTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        // Converted to the base pointer so that it is bound as a SamplePlayer, and done before
        // LevelSounds is added.
        world->Project().BindInstance(std::shared_ptr<audio::SamplePlayer>(player));
        world->Engine().CreateObject("Sounds").AddComponent<LevelSounds>();
        StartLevel(1);
        world->RunFrame();
    }

    // The sound ids of the player in the order LevelSounds adds them: six sounds, then the pours.
    static constexpr int Lift = 0;
    static constexpr int Refused = 1;
    static constexpr int FirstPour = 6;

    std::shared_ptr<audio::RecordingSamplePlayer> player = std::make_shared<audio::RecordingSamplePlayer>();
};

TEST_F(LevelSoundsTest, LiftPourAndRefusalSoundAsTheyHappenThroughTheGameGroup) {
    using Played = audio::RecordingSamplePlayer::Played;
    // A step of the solution is a legal pour, so the second tap cannot be refused.
    const puzzle::History::Data step = manager->AutocompleteSteps().at(0);
    Tap(step.fromBottleIndex);
    Tap(step.toBottleIndex);
    // Pour ids follow the run's length: two layers give 6 + 2 - 1 = 7. Comparing the whole list
    // also shows that starting the level played nothing.
    EXPECT_EQ(player->PlayedSounds(),
              (std::vector<Played>{{audio::VolumeGame, Lift},
                                   {audio::VolumeGame, FirstPour + step.colorLayers - 1}}));

    // An emptied bottle has no color to give, so the drop is refused; calling it directly skips
    // the tap handling.
    Glass(0).Setup(Glass(0).OriginalPosition(), {});
    auto refused = Glass(0).DropColorTo(Glass(1));
    EXPECT_EQ(player->PlayedSounds().back(), (Played{audio::VolumeGame, Refused}));
}

}  // namespace
}  // namespace brindlemoor::level::testing
