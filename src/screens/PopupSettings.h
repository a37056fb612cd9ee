#pragma once

#include <array>
#include <memory>

#include "data/prefs/AudioMixerVariableAutoSave.h"
#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace brindlemoor::audio {
class AudioMixer;
}
namespace brindlemoor::data {
class ComfortSettings;
}

namespace brindlemoor::screens {

// The settings pop-up: the sound switch sets the stored "volumeUI" and "volumeGame" together (1 on,
// 0 off), the music switch "volumeMusic", and the contact button opens a mail to the publisher.
//
// Its start creates the three stored volumes, which applies them to the mixer, so the scene starts
// it with the main scene (and hides it at once) to have the stored volumes in place before the
// first sound. The switches then show the stored state without running their handlers: starting
// never changes a stored volume (a stored 0.5 stays 0.5, and the sound switch shows off).
//
// The comfort rows (data::ComfortSettings, from the container) work the same way: the pace's two
// choices (designed, brisk), the automatic play's three speeds (1x, 2x, 4x), reduced motion and the
// left-handed layout show the stored settings at the start, and a change is stored at once.
class PopupSettings : public kit::BaseScenelet, public di::Injectable {
public:
    static constexpr const char* ContactSettings = "contact";

    // Scene settings.
    void SetToggles(ui::Toggle& sound, ui::Toggle& music);
    void SetContactButton(ui::Button& button) { contactButton = engine::HandleOf(button); }
    struct ComfortRows {
        std::array<ui::Toggle*, 2> pace{};           // designed, brisk
        std::array<ui::Toggle*, 3> autoPlaySpeed{};  // 1x, 2x, 4x
        ui::Toggle* reducedMotion = nullptr;
        ui::Toggle* leftHanded = nullptr;
    };
    void SetComfortRows(const ComfortRows& rows);

    // Opens "mailto:" + the contact address + "?subject=Brindlemoor_Contact" with a body naming the
    // game's log file in the data folder, through the platform's link opener; a missing or
    // malformed address is logged and opens nothing.
    void OnButtonContactWithUs();

    // None before the start.
    const data::AudioMixerVariableAutoSave* VolumeUI() const { return volumeUI.get(); }
    const data::AudioMixerVariableAutoSave* VolumeGame() const { return volumeGame.get(); }
    const data::AudioMixerVariableAutoSave* VolumeMusic() const { return volumeMusic.get(); }

    void Inject(di::Resolver& resolver) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { toggleListeners.Clear(); }
    void Start() override;

private:
    void OnSoundVolumeChange(bool on);
    void OnMusicVolumeChange(bool on);
    void ShowComfortSettings();
    void ListenToComfortRows();

    engine::Handle<ui::Toggle> toggleSound;
    engine::Handle<ui::Toggle> toggleMusic;
    engine::Handle<ui::Button> contactButton;
    std::array<engine::Handle<ui::Toggle>, 2> pace;
    std::array<engine::Handle<ui::Toggle>, 3> autoPlaySpeed;
    engine::Handle<ui::Toggle> reducedMotion;
    engine::Handle<ui::Toggle> leftHanded;
    data::ComfortSettings* comfortSettings = nullptr;
    audio::AudioMixer* audioMixer = nullptr;
    std::unique_ptr<data::AudioMixerVariableAutoSave> volumeUI;
    std::unique_ptr<data::AudioMixerVariableAutoSave> volumeGame;
    std::unique_ptr<data::AudioMixerVariableAutoSave> volumeMusic;
    rx::CompositeSubscription toggleListeners;
};

}  // namespace brindlemoor::screens
