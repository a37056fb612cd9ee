#include <gtest/gtest.h>

#include "data/prefs/AudioMixerVariableAutoSave.h"
#include "platform/audio/HeadlessAudioMixer.h"
#include "platform/log/CaptureSink.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/Platform.h"
#include "platform/services/ScratchFolder.h"

namespace brindlemoor::data {
namespace {

class AudioMixerVariableTest : public ::testing::Test {
protected:
    prefs::PreferenceStore& Store() { return prefs::Preferences::Current(); }

    testing::ScratchFolder folder;
    services::ScopedPlatform platform{
        {.device = std::make_shared<services::FakeDevice>("device", folder.Path())}};
    audio::HeadlessAudioMixer mixer;
};

TEST_F(AudioMixerVariableTest, VolumesBecomeDecibelsWithAFloor) {
    struct Case {
        float volume;
        float decibels;
    };
    const Case cases[] = {{1.0f, 0.0f},   {0.5f, -6.0206f}, {0.1f, -20.0f}, {0.001f, -60.0f},
                          {0.0f, -60.0f}, {-3.0f, -60.0f},  {2.0f, 0.0f},   {std::nanf(""), -60.0f}};
    AudioMixerVariable variable(mixer, audio::VolumeUI, 0.0f, 1.0f);
    for (const Case& c : cases) {
        variable.SetValue(c.volume);
        EXPECT_NEAR(*mixer.GetFloat(audio::VolumeUI), c.decibels, 1e-4) << c.volume;
    }
}

TEST_F(AudioMixerVariableTest, AnUnknownParameterIsAnErrorLine) {
    log::ScopedCapture capture;
    AudioMixerVariable variable(mixer, "volumeVoices", 0.0f, 1.0f);

    variable.SetValue(0.5f);

    EXPECT_TRUE(capture->Contains(log::Level::Error,
                                  "[AudioMixerVariable] - ***: The mixer has no parameter volumeVoices"));
}

TEST_F(AudioMixerVariableTest, VolumeZeroStoresZeroAndSetsTheFloor) {
    AudioMixerVariableAutoSave music(mixer, audio::VolumeMusic, 1.0f, 0.0f, 1.0f);

    music.SetValue(0.0f);

    EXPECT_EQ(*mixer.GetFloat(audio::VolumeMusic), -60.0f);
    EXPECT_EQ(music.SavedValue(), 0.0f);
    EXPECT_EQ(music.MasterVolumePrefs().Key().rfind("save_volumeMusic", 0), 0u);
    EXPECT_EQ(Store().GetFloat(music.MasterVolumePrefs().Key(), -1.0f), 0.0f);
}

TEST_F(AudioMixerVariableTest, TheValueIsStoredUnclamped) {
    AudioMixerVariableAutoSave game(mixer, audio::VolumeGame, 1.0f, 0.0f, 1.0f);
    game.SetValue(-0.5f);
    EXPECT_EQ(game.SavedValue(), -0.5f);
}

TEST_F(AudioMixerVariableTest, CreatingOneAppliesTheStoredVolumeWithoutStoringIt) {
    AudioMixerVariableAutoSave fresh(mixer, audio::VolumeGame, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(*mixer.GetFloat(audio::VolumeGame), 0.0f);
    EXPECT_FALSE(Store().HasKey(fresh.MasterVolumePrefs().Key()));  // the default was not stored

    fresh.SetValue(0.1f);
    mixer.SetFloat(audio::VolumeGame, 0.0f);
    AudioMixerVariableAutoSave reopened(mixer, audio::VolumeGame, 1.0f, 0.0f, 1.0f);

    EXPECT_NEAR(*mixer.GetFloat(audio::VolumeGame), -20.0f, 1e-4);
    EXPECT_EQ(reopened.SavedValue(), 0.1f);
}

}  // namespace
}  // namespace brindlemoor::data
