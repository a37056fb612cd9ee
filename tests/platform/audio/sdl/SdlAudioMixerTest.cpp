#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <latch>
#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/audio/HeadlessAudioMixer.h"
#include "platform/audio/sdl/OpenAudioMixer.h"
#include "platform/audio/sdl/SdlAudioMixer.h"
#include "platform/audio/sdl/SdlSamplePlayer.h"
#include "platform/log/CaptureSink.h"

namespace brindlemoor::audio {
namespace {

// Chooses SDL's audio driver for its lifetime.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) { ::setenv("SDL_AUDIODRIVER", driver, 1); }
    ~ScopedAudioDriver() { ::unsetenv("SDL_AUDIODRIVER"); }
};

// A device on SDL's dummy driver that opens only when the test lets it, so that the test can act
// while it is still opening.
class HeldSoundDeviceTest : public ::testing::Test {
protected:
    void TearDown() override { LetOpen(); }

    void LetOpen() {
        if (!released) {
            released = true;
            gate.count_down();
        }
    }

    ScopedAudioDriver driver{"dummy"};
    std::latch gate{1};
    bool released = false;
    std::shared_ptr<SdlSoundDevice> device = std::make_shared<SdlSoundDevice>([this] {
        gate.wait();
        return SdlSoundDevice::OpenSdlMixer();
    });
    SdlAudioMixer mixer{device};
    SdlSamplePlayer player{device};
};

constexpr int FirstUiChannel = 0;
constexpr int FirstGameChannel = SdlSoundDevice::ChannelsPerGroup;

std::vector<float> Tone(int samples) {
    return std::vector<float>(static_cast<size_t>(samples), 0.25f);
}

TEST(SdlAudioMixerTest, DecibelsBecomeMixerVolumes) {
    struct Case {
        float decibels;
        int volume;
    };
    for (Case c : {Case{0.0f, 128}, Case{-6.0206f, 64}, Case{-20.0f, 13}, Case{-60.0f, 0}, Case{6.0f, 128}}) {
        EXPECT_EQ(SdlAudioMixer::MixVolume(c.decibels), c.volume) << c.decibels << " dB";
    }
}

TEST_F(HeldSoundDeviceTest, LevelsSetWhileTheDeviceOpensReachEachGroupAndTheMusicWhenItIsOpen) {
    ASSERT_TRUE(mixer.SetFloat(VolumeUI, -6.0206f));
    ASSERT_TRUE(mixer.SetFloat(VolumeMusic, -60.0f));
    EXPECT_FALSE(mixer.SetFloat("volumeVoices", 0.0f));
    EXPECT_EQ(mixer.GetFloat(VolumeUI), -6.0206f);

    LetOpen();
    ASSERT_TRUE(device->WaitUntilOpened());
    for (int i = 0; i < SdlSoundDevice::ChannelsPerGroup; ++i) {
        EXPECT_EQ(Mix_Volume(FirstUiChannel + i, -1), 64) << i;
        EXPECT_EQ(Mix_Volume(FirstGameChannel + i, -1), 128) << i;
    }
    EXPECT_EQ(Mix_Volume(SdlSoundDevice::MusicChannel, -1), 0);

    ASSERT_TRUE(mixer.SetFloat(VolumeGame, -20.0f));  // once open, at once
    EXPECT_EQ(Mix_Volume(FirstGameChannel, -1), 13);
}

TEST_F(HeldSoundDeviceTest, EachSoundPlaysInItsGroupAndOneAskedForBeforeTheDeviceOpenedIsDropped) {
    const int click = player.Add(VolumeUI, Tone(SdlSamplePlayer::SampleRate));
    const int pour = player.Add(VolumeGame, Tone(SdlSamplePlayer::SampleRate));
    player.Play(click);  // still opening

    LetOpen();
    ASSERT_TRUE(device->WaitUntilOpened());
    EXPECT_EQ(Mix_Playing(-1), 0);

    player.Play(pour);
    EXPECT_EQ(Mix_GroupNewer(SdlSoundDevice::GameGroup), FirstGameChannel);
    EXPECT_EQ(Mix_GroupNewer(SdlSoundDevice::UiGroup), -1);
    player.Play(click);
    EXPECT_EQ(Mix_GroupNewer(SdlSoundDevice::UiGroup), FirstUiChannel);
}

TEST_F(HeldSoundDeviceTest, ASynthesizedSoundIsMadeAsideAndPlaysEvenWhenAskedForBeforeItIsMade) {
    LetOpen();
    ASSERT_TRUE(device->WaitUntilOpened());
    std::promise<void> go;
    std::shared_future<void> goAhead = go.get_future().share();
    std::atomic<bool> made = false;
    const int click = player.AddSynthesized(VolumeUI, [goAhead, &made] {
        goAhead.wait_for(std::chrono::seconds(2));
        made = true;
        return Tone(SdlSamplePlayer::SampleRate);
    });
    EXPECT_FALSE(made) << "the main thread goes on while the sound is made";
    std::thread release([&go] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        go.set_value();
    });
    player.Play(click);  // waits for its samples
    release.join();
    EXPECT_TRUE(made);
    EXPECT_EQ(Mix_GroupNewer(SdlSoundDevice::UiGroup), FirstUiChannel);
    EXPECT_THROW(player.AddSynthesized(VolumeMusic, [] { return Tone(1); }), std::invalid_argument);
}

TEST_F(HeldSoundDeviceTest, MusicGivenWhileTheDeviceOpensLoopsOnItsChannelOnceOpen) {
    player.PlayMusic(Tone(441));  // 10 ms: without looping it would be over in the first buffer

    LetOpen();
    ASSERT_TRUE(device->WaitUntilOpened());
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(Mix_Playing(SdlSoundDevice::MusicChannel), 1);

    player.PlayMusic({});  // none: it stops
    EXPECT_EQ(Mix_Playing(SdlSoundDevice::MusicChannel), 0);
}

TEST(SdlSoundDeviceTest, PlayersAndMixersMadeAndDroppedWhileTheDeviceOpensCloseCleanly) {
    ScopedAudioDriver driver("dummy");
    for (int round = 0; round < 3; ++round) {
        auto mixer = std::make_unique<SdlAudioMixer>();
        std::unique_ptr<SamplePlayer> player = OpenSamplePlayer(*mixer);
        ASSERT_NE(dynamic_cast<SdlSamplePlayer*>(player.get()), nullptr);
        player->Play(player->Add(VolumeUI, Tone(4410)));
        player->PlayMusic(Tone(44100));
        mixer->SetFloat(VolumeMusic, -6.0f);
        if (round == 1) {
            mixer.reset();  // the player keeps the device open
            player->Play(0);
        }
    }
}

TEST(OpenAudioMixerTest, WithoutASoundDeviceTheLogSaysSoAndTheMixerKeepsItsLevels) {
    ScopedAudioDriver driver("no-such-driver");
    log::ScopedCapture capture;

    std::unique_ptr<AudioMixer> mixer = OpenAudioMixer();
    std::unique_ptr<SamplePlayer> player = OpenSamplePlayer(*mixer);
    auto* sdl = dynamic_cast<SdlAudioMixer*>(mixer.get());
    ASSERT_NE(sdl, nullptr);
    EXPECT_FALSE(sdl->Device()->WaitUntilOpened());

    EXPECT_TRUE(capture->Contains(log::Level::Info, "playing without sound"));
    EXPECT_TRUE(mixer->SetFloat(VolumeGame, -20.0f));
    EXPECT_EQ(mixer->GetFloat(VolumeGame), -20.0f);
    player->Play(player->Add(VolumeGame, Tone(100)));  // plays nothing, and nothing breaks
    player->PlayMusic(Tone(100));
}

TEST(OpenSamplePlayerTest, AMixerWithoutTheDeviceGetsASilentPlayer) {
    HeadlessAudioMixer mixer;
    EXPECT_NE(dynamic_cast<SilentSamplePlayer*>(OpenSamplePlayer(mixer).get()), nullptr);
}

}  // namespace
}  // namespace brindlemoor::audio
