/*
 * Turns interface signals and a growing coin balance into sounds. Awake registers the synthesized
 * sounds with the player and keeps their numbers, which Play looks up by enum value; its
 * subscriptions follow, so the numbers are in place before a signal needs one. The coins wait for
 * the user's record, so Start sets them up separately.
 */
#include "screens/MetaSounds.h"

#include "data/UserData.h"
#include "merge/MergeSounds.h"
#include "platform/audio/SamplePlayer.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/views/Signals.h"
#include "screens/BackgroundMusic.h"

namespace brindlemoor::screens {

void MetaSounds::Inject(di::Resolver& resolver) {
    player = &resolver.Resolve<audio::SamplePlayer>();
    signals = &resolver.Resolve<views::Signals>();
    userData = &resolver.Resolve<data::UserData>();
}

void MetaSounds::Awake() {
    for (InterfaceSound sound : {InterfaceSound::Click, InterfaceSound::PopupOpen, InterfaceSound::PopupClose,
                                 InterfaceSound::Coins, InterfaceSound::CardFlip}) {
        // The enum value is the index into an array of five, so a new sound needs a place there
        // and in the list above.
        sounds[static_cast<size_t>(sound)] = player->AddSynthesized(audio::VolumeUI, [sound] {
            return SynthesizeInterfaceSound(sound, audio::SamplePlayer::SampleRate);
        });
    }
    Subscribe(signals->ButtonSignals(), [this](const views::ButtonSignal&) { Play(InterfaceSound::Click); });
    Subscribe(signals->ViewSignals(), [this](const views::ViewSignal& signal) {
        if (signal.category != "Popup" || signal.command == views::ViewCommand::InstantShow) {
            return;
        }
        Play(views::IsShowing(signal.command) ? InterfaceSound::PopupOpen : InterfaceSound::PopupClose);
    });
    Subscribe(signals->StreamSignals(), [this](const views::StreamSignal& signal) {
        if (signal.category == CardFlipCategory && signal.name == CardFlipName) {
            Play(InterfaceSound::CardFlip);
        }
    });
}

void MetaSounds::Start() {
    // The record outlives the scene: the sounds may be gone by the time it loads.
    userData->DoWhenLoaded([self = engine::HandleOf(*this)](const auto&) {
        MetaSounds* alive = self.Get();
        if (alive == nullptr) {
            return;
        }
        // The loaded balance is the starting point and not a gain. From 100, a rise to 130 plays,
        // a fall to 90 is silent, and 100 again plays.
        alive->coins = alive->userData->Coins().Value();
        alive->Subscribe(alive->userData->Coins().AsObservable(), [alive](const std::int32_t& balance) {
            if (balance > alive->coins) {
                alive->Play(InterfaceSound::Coins);
            }
            // Stored after a fall too, so that the next rise is measured from the lower balance.
            alive->coins = balance;
        });
    });
}

void MetaSounds::Play(InterfaceSound sound) {
    player->Play(sounds[static_cast<size_t>(sound)]);
}

void AddMetaSounds(engine::Scene& scene) {
    auto& sounds = scene.CreateObject("Sounds");
    sounds.AddComponent<MetaSounds>();
    sounds.AddComponent<merge::MergeSounds>();
    sounds.AddComponent<BackgroundMusic>();
}

}  // namespace brindlemoor::screens
