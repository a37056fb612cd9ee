/*
 * Checks which sounds the interface makes, and when, by sending signals or changing the coin
 * balance and reading back what a recording player received. Sounds are recognised by their
 * samples: each recorded one is compared with a newly synthesized one at the same rate. The
 * background music is made on the shared thread pool, so its test has to wait for the pool and
 * then run frames before it looks at the player.
 */
#include "screens/MetaSounds.h"

#include <gtest/gtest.h>

#include "level/fixture/LevelPlayFixture.h"
#include "platform/audio/SamplePlayer.h"
#include "platform/core/ThreadPool.h"
#include "platform/engine/GameObject.h"
#include "screens/BackgroundMusic.h"
#include "screens/MusicLoop.h"

namespace brindlemoor::screens {
namespace {

constexpr int Rate = audio::SamplePlayer::SampleRate;

// The interface's sounds over a loaded record and the game's signals, on a recording player.
class MetaSoundsTest : public level::testing::LevelPlayFixture {
protected:
    // The base set-up comes first, since it provides the world. The player is bound under its base
    // type before MetaSounds is created, and the frame then lets the component start, so that it
    // is listening when a test begins.
    void SetUp() override {
        LevelPlayFixture::SetUp();
        world->Project().BindInstance(std::shared_ptr<audio::SamplePlayer>(player));
        world->Engine().CreateObject("Sounds").AddComponent<MetaSounds>();
        world->RunFrame();
    }

    // The interface's sounds played so far, each as it was synthesized, all through "volumeUI".
    std::vector<InterfaceSound> Played() const {
        std::vector<InterfaceSound> played;
        // A recorded sound that matches none of the listed ones is left out of the result, so a
        // new interface sound must be added to this list. The comparison relies on synthesis
        // giving identical samples each time and different samples for different sounds.
        for (const auto& [group, id] : player->PlayedSounds()) {
            EXPECT_EQ(group, audio::VolumeUI);
            for (InterfaceSound sound :
                 {InterfaceSound::Click, InterfaceSound::PopupOpen, InterfaceSound::PopupClose,
                  InterfaceSound::Coins, InterfaceSound::CardFlip}) {
                if (player->Samples(id) == SynthesizeInterfaceSound(sound, Rate)) {
                    played.push_back(sound);
                }
            }
        }
        return played;
    }

    std::shared_ptr<audio::RecordingSamplePlayer> player = std::make_shared<audio::RecordingSamplePlayer>();
};

TEST_F(MetaSoundsTest, ButtonsPopUpsAndCardFlipsSoundFromTheSignals) {
    using Sounds = std::vector<InterfaceSound>;
    struct Case {
        const char* what;
        std::function<void(views::Signals&)> send;
        Sounds played;
    };
    // An instant show is silent while an animated one sounds, and a screen's show is silent while
    // a pop-up's sounds. Reversing a hide brings the pop-up back, so it counts as opening.
    const std::vector<Case> cases{
        {"any button",
         [](views::Signals& s) {
             s.PublishButton({"Main", "Settings", {}});
         },
         {InterfaceSound::Click}},
        {"a pop-up shown",
         [](views::Signals& s) {
             s.PublishView({"Popup", "Settings", views::ViewCommand::Show});
         },
         {InterfaceSound::PopupOpen}},
        {"a pop-up's hide played back",
         [](views::Signals& s) {
             s.PublishView({"Popup", "Settings", views::ViewCommand::ReverseHide});
         },
         {InterfaceSound::PopupOpen}},
        {"a pop-up hidden",
         [](views::Signals& s) {
             s.PublishView({"Popup", "Settings", views::ViewCommand::Hide});
         },
         {InterfaceSound::PopupClose}},
        {"a pop-up shown at once",
         [](views::Signals& s) {
             s.PublishView({"Popup", "Settings", views::ViewCommand::InstantShow});
         },
         {}},
        {"a screen shown",
         [](views::Signals& s) {
             s.PublishView({"Screen", "Main", views::ViewCommand::Show});
         },
         {}},
        {"a card turning over",
         [](views::Signals& s) { s.Send(MetaSounds::CardFlipCategory, MetaSounds::CardFlipName); },
         {InterfaceSound::CardFlip}},
        {"another stream", [](views::Signals& s) { s.Send("Game", "Completed"); }, {}},
    };
    for (const Case& c : cases) {
        // All cases share one player, whose list keeps growing, so only the sounds added by this
        // case are compared. For the third case `before` is 2, a click and an opening, and the
        // check starts at the third sound.
        const size_t before = Played().size();
        c.send(*signals);
        const Sounds all = Played();
        EXPECT_EQ(Sounds(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.played) << c.what;
    }
}

TEST_F(MetaSoundsTest, TheCoinsSoundWhenTheBalanceGrowsAfterTheLoadOnly) {
    EXPECT_TRUE(Played().empty()) << "the balance the record loaded with is no gain";
    // A gain of 250 and then a loss of 100 must leave exactly one coin sound: spending is silent.
    userData->Coins().SetValue(userData->Coins().Value() + 250);
    userData->Coins().SetValue(userData->Coins().Value() - 100);
    EXPECT_EQ(Played(), (std::vector<InterfaceSound>{InterfaceSound::Coins}));
}

TEST_F(MetaSoundsTest, TheMusicIsMadeAfterTheLaunchOffTheMainThreadAndLoopsOnceMade) {
    world->Engine().CreateObject("Music").AddComponent<BackgroundMusic>();
    world->AdvanceMilliseconds(BackgroundMusic::StartDelay_ms - 100);
    // Waiting for the pool and then running two frames gives music started too early the chance to
    // arrive, so that the empty check means something.
    core::ThreadPool::Shared().WaitIdle();
    world->RunFrames(2);
    EXPECT_TRUE(player->Music().empty()) << "not while the launch ends";
    // The pool makes the samples, but they reach the player through the world's frames, so both
    // are driven until the music appears.
    ASSERT_TRUE(RunUntil([this] {
        core::ThreadPool::Shared().WaitIdle();
        return !player->Music().empty();
    }));
    EXPECT_EQ(player->Music(), SynthesizeMusicLoop(Rate));
    EXPECT_TRUE(player->PlayedSounds().empty()) << "the music plays through its own group only";
}

}  // namespace
}  // namespace brindlemoor::screens
