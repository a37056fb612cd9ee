#include "merge/MergeSounds.h"

#include <gtest/gtest.h>

#include "merge/BoardSounds.h"
#include "merge/MergeBoardFixture.h"
#include "platform/audio/SamplePlayer.h"
#include "platform/engine/GameObject.h"

namespace brindlemoor::merge {
namespace {

// The board with its sounds, on a recording player.
class MergeSoundsTest : public testing::MergeBoardFixture {
protected:
    void StartWithSounds(const std::vector<MergeSlotData>& bottles,
                         std::vector<std::int32_t> unlocked = {0}) {
        world->Project().BindInstance(std::shared_ptr<audio::SamplePlayer>(player));
        StartWith(bottles, std::move(unlocked));
        world->Engine().CreateObject("Sounds").AddComponent<MergeSounds>();
        world->RunFrame();
    }

    // The board's sounds played so far, each as it was synthesized, all through the interface's group.
    std::vector<BoardSound> Played() const {
        std::vector<BoardSound> played;
        for (const auto& [group, id] : player->PlayedSounds()) {
            EXPECT_EQ(group, audio::VolumeUI);
            for (BoardSound sound : {BoardSound::Moved, BoardSound::MovedBack, BoardSound::NewAdded,
                                     BoardSound::Merged, BoardSound::Unlocked}) {
                if (player->Samples(id) == SynthesizeBoardSound(sound, audio::SamplePlayer::SampleRate)) {
                    played.push_back(sound);
                }
            }
        }
        return played;
    }

    std::shared_ptr<audio::RecordingSamplePlayer> player = std::make_shared<audio::RecordingSamplePlayer>();
};

struct DropSoundCase {
    const char* name;
    std::vector<data::UserData::MergeSlotData> bottles;  // {level, position}
    std::vector<std::int32_t> unlocked;
    int from;
    int to;
    std::vector<BoardSound> played;
};

void PrintTo(const DropSoundCase& drop, std::ostream* out) {
    *out << drop.name;
}

class MergeDropSoundTest : public MergeSoundsTest, public ::testing::WithParamInterface<DropSoundCase> {};

TEST_P(MergeDropSoundTest, EachDropSoundsAsItEnds) {
    const DropSoundCase& c = GetParam();
    StartWithSounds(c.bottles, c.unlocked);
    Drag(c.from, c.to);
    ASSERT_TRUE(RunUntil([this] { return !board->IsBusy(); }));
    EXPECT_EQ(Played(), c.played);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, MergeDropSoundTest,
    ::testing::Values(
        DropSoundCase{"ToAFreeSlot", {{2, 0}}, {0}, 0, 5, {BoardSound::Moved}},
        DropSoundCase{"OntoAnotherLevel", {{2, 0}, {3, 1}}, {0}, 0, 1, {BoardSound::MovedBack}},
        DropSoundCase{"AFirstMerge", {{3, 0}, {3, 1}}, {0}, 0, 1, {BoardSound::Unlocked, BoardSound::Merged}},
        DropSoundCase{"AMergeOfAKnownLevel", {{3, 0}, {3, 1}}, {0, 4}, 0, 1, {BoardSound::Merged}}),
    [](const ::testing::TestParamInfo<DropSoundCase>& drop) { return std::string(drop.param.name); });

TEST_F(MergeSoundsTest, ANewBottleSoundsAndStillFlashes) {
    StartWithSounds({{0, 0}});
    MergeUnit* added = board->CreateNew(true);
    ASSERT_NE(added, nullptr);
    engine::Transform* flash = added->GameObject().Transform().FindChild("Flash");
    ASSERT_NE(flash, nullptr);

    MergeUnit::Fire(added->onNewAdded);

    EXPECT_EQ(Played(), (std::vector<BoardSound>{BoardSound::NewAdded}));
    EXPECT_TRUE(flash->GameObject().ActiveSelf()) << "the template's flash runs as before";
}

}  // namespace
}  // namespace brindlemoor::merge
