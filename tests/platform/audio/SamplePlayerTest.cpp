#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/audio/SamplePlayer.h"

namespace brindlemoor::audio {
namespace {

TEST(SamplePlayerTest, ASoundPlaysThroughTheInterfaceOrTheGameGroupOnly) {
    SilentSamplePlayer silent;
    RecordingSamplePlayer recording;
    for (SamplePlayer* player : std::initializer_list<SamplePlayer*>{&silent, &recording}) {
        for (const char* group : {VolumeMusic, "volumeVoices", ""}) {
            EXPECT_THROW(player->Add(group, {0.5f}), std::invalid_argument) << '"' << group << '"';
            EXPECT_THROW(player->AddSynthesized(group, [] { return std::vector<float>{0.5f}; }),
                         std::invalid_argument)
                << '"' << group << '"';
        }
        EXPECT_EQ(player->Add(VolumeUI, {0.5f}), 0);
        EXPECT_EQ(player->Add(VolumeGame, {0.5f}), 1);
    }
}

TEST(SamplePlayerTest, TheRecordingPlayerRecordsEachSoundWithItsGroupAndKeepsTheMusic) {
    using Played = RecordingSamplePlayer::Played;
    RecordingSamplePlayer player;
    const int click = player.Add(VolumeUI, {0.1f, 0.2f});
    const int pour = player.Add(VolumeGame, {0.3f});
    const int hint = player.AddSynthesized(VolumeGame, [] { return std::vector<float>{0.6f}; });

    player.Play(pour);
    player.Play(7);  // unknown: nothing
    player.Play(click);
    player.PlayMusic({0.4f, 0.5f});

    EXPECT_EQ(player.PlayedSounds(), (std::vector<Played>{{VolumeGame, pour}, {VolumeUI, click}}));
    EXPECT_EQ(player.Samples(click), (std::vector<float>{0.1f, 0.2f}));
    EXPECT_EQ(player.Samples(hint), (std::vector<float>{0.6f})) << "made at once, for tests to read";
    EXPECT_EQ(player.Music(), (std::vector<float>{0.4f, 0.5f}));
}

}  // namespace
}  // namespace brindlemoor::audio
