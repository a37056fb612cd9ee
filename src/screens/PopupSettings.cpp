#include "screens/PopupSettings.h"

#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/di/Container.h"
#include "platform/log/RotatingFileSink.h"
#include "platform/services/Platform.h"
#include "screens/ContactAddress.h"

namespace brindlemoor::screens {
namespace {

std::unique_ptr<data::AudioMixerVariableAutoSave> StoredVolume(audio::AudioMixer& mixer, const char* name) {
    return std::make_unique<data::AudioMixerVariableAutoSave>(mixer, name, 1.0f, 0.0f, 1.0f);
}

}  // namespace

void PopupSettings::SetToggles(ui::Toggle& sound, ui::Toggle& music) {
    toggleSound = engine::HandleOf(sound);
    toggleMusic = engine::HandleOf(music);
}

void PopupSettings::Inject(di::Resolver& resolver) {
    audioMixer = &resolver.Resolve<audio::AudioMixer>();
}

void PopupSettings::Awake() {
    if (const ui::Button* contact = contactButton.Get()) {
        Subscribe(contact->OnClick(), [this](rx::Unit) { OnButtonContactWithUs(); });
    }
}

void PopupSettings::OnEnable() {
    if (const ui::Toggle* sound = toggleSound.Get()) {
        toggleListeners.Add(
            sound->OnValueChanged().Subscribe([this](const bool& on) { OnSoundVolumeChange(on); }));
    }
    if (const ui::Toggle* music = toggleMusic.Get()) {
        toggleListeners.Add(
            music->OnValueChanged().Subscribe([this](const bool& on) { OnMusicVolumeChange(on); }));
    }
}

void PopupSettings::Start() {
    volumeUI = StoredVolume(*audioMixer, audio::VolumeUI);
    volumeGame = StoredVolume(*audioMixer, audio::VolumeGame);
    volumeMusic = StoredVolume(*audioMixer, audio::VolumeMusic);
    // Without notifying: the handlers would turn a stored 0.5 into 0 or 1.
    if (ui::Toggle* sound = toggleSound.Get()) {
        sound->SetIsOnWithoutNotify(volumeGame->SavedValue() == 1.0f);
    }
    if (ui::Toggle* music = toggleMusic.Get()) {
        music->SetIsOnWithoutNotify(volumeMusic->SavedValue() == 1.0f);
    }
    for (data::AudioMixerVariableAutoSave* volume : {volumeUI.get(), volumeGame.get(), volumeMusic.get()}) {
        volume->SetValue(volume->SavedValue());
    }
}

void PopupSettings::OnSoundVolumeChange(bool on) {
    kit::DebugFormat::Log<PopupSettings>(
        this, std::string("PopupSettings.OnSoundVolumeChange on=") + (on ? "True" : "False"));
    const float volume = on ? 1.0f : 0.0f;
    for (data::AudioMixerVariableAutoSave* variable : {volumeUI.get(), volumeGame.get()}) {
        if (variable != nullptr) {  // a change before the start
            variable->SetValue(volume);
        }
    }
}

void PopupSettings::OnMusicVolumeChange(bool on) {
    kit::DebugFormat::Log<PopupSettings>(
        this, std::string("PopupSettings.OnMusicVolumeChange on=") + (on ? "True" : "False"));
    if (volumeMusic != nullptr) {
        volumeMusic->SetValue(on ? 1.0f : 0.0f);
    }
}

void PopupSettings::OnButtonContactWithUs() {
    try {
        services::Platform::Links().Open(ContactMailLink(
            LoadContactAddress(services::Platform::Assets(), ContactSettings),
            (services::Platform::Device().PersistentDataPath() / log::RotatingFileSink::GameLogFile)
                .string()));
    } catch (const ContactAddressError& error) {
        kit::DebugFormat::LogError<PopupSettings>(this, error.what());
    }
}

}  // namespace brindlemoor::screens
