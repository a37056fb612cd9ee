#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>

#include "platform/audio/HeadlessAudioMixer.h"
#include "platform/audio/sdl/OpenAudioMixer.h"
#include "platform/audio/sdl/SdlAudioMixer.h"
#include "platform/log/CaptureSink.h"

namespace brindlemoor::audio {
namespace {

// Chooses SDL's audio driver for its lifetime.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) { ::setenv("SDL_AUDIODRIVER", driver, 1); }
    ~ScopedAudioDriver() { ::unsetenv("SDL_AUDIODRIVER"); }
};

TEST(SdlAudioMixerTest, DecibelsBecomeMixerVolumes) {
    struct Case {
        float decibels;
        int volume;
    };
    for (Case c : {Case{0.0f, 128}, Case{-6.0206f, 64}, Case{-20.0f, 13}, Case{-60.0f, 0}, Case{6.0f, 128}}) {
        EXPECT_EQ(SdlAudioMixer::MixVolume(c.decibels), c.volume) << c.decibels << " dB";
    }
}

TEST(SdlAudioMixerTest, EachParameterSetsItsChannelGroupOrTheMusic) {
    ScopedAudioDriver driver("dummy");
    SdlAudioMixer mixer;

    ASSERT_TRUE(mixer.SetFloat(VolumeUI, -6.0206f));
    ASSERT_TRUE(mixer.SetFloat(VolumeMusic, -60.0f));
    EXPECT_FALSE(mixer.SetFloat("volumeVoices", 0.0f));

    int uiChannel = Mix_GroupAvailable(SdlAudioMixer::UiGroup);
    int gameChannel = Mix_GroupAvailable(SdlAudioMixer::GameGroup);
    ASSERT_GE(uiChannel, 0);
    ASSERT_GE(gameChannel, 0);
    EXPECT_EQ(Mix_Volume(uiChannel, -1), 64);
    EXPECT_EQ(Mix_Volume(gameChannel, -1), 128);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(mixer.GetFloat(VolumeUI), -6.0206f);
}

TEST(OpenAudioMixerTest, WithoutASoundDeviceTheMixerIsHeadlessAndTheLogSaysSo) {
    ScopedAudioDriver driver("no-such-driver");
    log::ScopedCapture capture;

    std::unique_ptr<AudioMixer> mixer = OpenAudioMixer();

    EXPECT_NE(dynamic_cast<HeadlessAudioMixer*>(mixer.get()), nullptr);
    EXPECT_TRUE(capture->Contains(log::Level::Error, "playing without sound"));
    EXPECT_TRUE(mixer->SetFloat(VolumeGame, -20.0f));
}

}  // namespace
}  // namespace brindlemoor::audio
