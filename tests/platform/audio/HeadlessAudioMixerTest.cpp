#include <gtest/gtest.h>

#include "platform/audio/HeadlessAudioMixer.h"

namespace brindlemoor::audio {
namespace {

TEST(HeadlessAudioMixerTest, KeepsTheLevelsOfItsParametersAndRefusesOthers) {
    HeadlessAudioMixer mixer;
    EXPECT_EQ(mixer.GetFloat(VolumeMusic), 0.0f);

    EXPECT_TRUE(mixer.SetFloat(VolumeMusic, -60.0f));
    EXPECT_FALSE(mixer.SetFloat("volumeVoices", -6.0f));

    EXPECT_EQ(mixer.GetFloat(VolumeMusic), -60.0f);
    EXPECT_EQ(mixer.GetFloat(VolumeGame), 0.0f);
    EXPECT_EQ(mixer.GetFloat("volumeVoices"), std::nullopt);
}

}  // namespace
}  // namespace brindlemoor::audio
