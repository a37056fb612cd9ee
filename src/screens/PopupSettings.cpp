/*
 * Binds the settings toggles to stored volumes and comfort settings in both directions. Toggle
 * changes are written through listeners that live from OnEnable() to OnDisable(), and stored
 * values are shown by Start() without notifying those listeners. Inject() has to come before both,
 * since it supplies the mixer and the optional comfort settings. The volumes exist from Start()
 * on, so the handlers must cope with a toggle that changes earlier.
 */
#include "screens/PopupSettings.h"

#include <functional>
#include <string>

#include "data/prefs/ComfortSettings.h"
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

void PopupSettings::SetComfortRows(const ComfortRows& rows) {
    // A row the scene leaves null becomes an empty handle, which ListenToComfortRows() and
    // ShowComfortSettings() both pass over. Setting the rows again replaces the earlier handles,
    // but listeners already added stay on the old toggles until the next disable.
    for (size_t i = 0; i < pace.size(); ++i) {
        pace[i] = rows.pace[i] != nullptr ? engine::HandleOf(*rows.pace[i]) : engine::Handle<ui::Toggle>{};
    }
    for (size_t i = 0; i < autoPlaySpeed.size(); ++i) {
        autoPlaySpeed[i] = rows.autoPlaySpeed[i] != nullptr ? engine::HandleOf(*rows.autoPlaySpeed[i])
                                                            : engine::Handle<ui::Toggle>{};
    }
    reducedMotion =
        rows.reducedMotion != nullptr ? engine::HandleOf(*rows.reducedMotion) : engine::Handle<ui::Toggle>{};
    leftHanded =
        rows.leftHanded != nullptr ? engine::HandleOf(*rows.leftHanded) : engine::Handle<ui::Toggle>{};
}

void PopupSettings::Inject(di::Resolver& resolver) {
    audioMixer = &resolver.Resolve<audio::AudioMixer>();
    // May be null: the comfort rows then neither listen nor show anything, while the volumes work
    // as usual.
    comfortSettings = resolver.TryResolve<data::ComfortSettings>();
}

void PopupSettings::Awake() {
    if (const ui::Button* contact = contactButton.Get()) {
        Subscribe(contact->OnClick(), [this](rx::Unit) { OnButtonContactWithUs(); });
    }
}

// These listeners go into toggleListeners, which OnDisable() clears, so that enabling the pop-up
// again does not make one change run its handler twice. The contact button is subscribed once, in
// Awake(), and is not part of that set.
void PopupSettings::OnEnable() {
    if (const ui::Toggle* sound = toggleSound.Get()) {
        toggleListeners.Add(
            sound->OnValueChanged().Subscribe([this](const bool& on) { OnSoundVolumeChange(on); }));
    }
    if (const ui::Toggle* music = toggleMusic.Get()) {
        toggleListeners.Add(
            music->OnValueChanged().Subscribe([this](const bool& on) { OnMusicVolumeChange(on); }));
    }
    ListenToComfortRows();
}

void PopupSettings::ListenToComfortRows() {
    if (comfortSettings == nullptr) {
        return;
    }
    // A choice is made by the toggle that turns on; the one its group turns off says nothing.
    auto listen = [this](const engine::Handle<ui::Toggle>& handle, std::function<void()> choose) {
        if (const ui::Toggle* toggle = handle.Get()) {
            // The action is captured by value because the listener outlives this call.
            toggleListeners.Add(toggle->OnValueChanged().Subscribe([choose](const bool& on) {
                if (on) {
                    choose();
                }
            }));
        }
    };
    // A local copy of the pointer, so that the listeners below capture the settings themselves and
    // not the pop-up.
    data::ComfortSettings* settings = comfortSettings;
    listen(pace[0], [settings] { settings->SetPace(data::PourPace::Designed); });
    listen(pace[1], [settings] { settings->SetPace(data::PourPace::Brisk); });
    // Toggle i stands for entry i of AutoPlaySpeeds, here and in ShowComfortSettings(), so the
    // order of the scene's toggles must match that array.
    for (size_t i = 0; i < autoPlaySpeed.size(); ++i) {
        listen(autoPlaySpeed[i],
               [settings, i] { settings->SetAutoPlaySpeed(data::ComfortSettings::AutoPlaySpeeds[i]); });
    }
    // Unlike the choices above, a switch stores both directions: turning it off is a value of its
    // own.
    auto listenSwitch = [this, settings](const engine::Handle<ui::Toggle>& handle,
                                         void (data::ComfortSettings::*store)(bool)) {
        if (const ui::Toggle* toggle = handle.Get()) {
            toggleListeners.Add(toggle->OnValueChanged().Subscribe(
                [settings, store](const bool& on) { (settings->*store)(on); }));
        }
    };
    listenSwitch(reducedMotion, &data::ComfortSettings::SetReducedMotion);
    listenSwitch(leftHanded, &data::ComfortSettings::SetLeftHanded);
}

void PopupSettings::ShowComfortSettings() {
    if (comfortSettings == nullptr) {
        return;
    }
    auto show = [](const engine::Handle<ui::Toggle>& handle, bool on) {
        if (ui::Toggle* toggle = handle.Get()) {
            toggle->SetIsOnWithoutNotify(on);
        }
    };
    // Anything but Brisk shows as the designed pace, so one of the two toggles is turned on and
    // the other off.
    const bool brisk = comfortSettings->Pace().Value() == data::PourPace::Brisk;
    show(pace[0], !brisk);
    show(pace[1], brisk);
    // Sets all three toggles, not just the matching one, so that a toggle left on by the scene is
    // turned off. A stored value equal to none of the three speeds leaves them all off.
    for (size_t i = 0; i < autoPlaySpeed.size(); ++i) {
        show(autoPlaySpeed[i],
             comfortSettings->AutoPlaySpeed().Value() == data::ComfortSettings::AutoPlaySpeeds[i]);
    }
    show(reducedMotion, comfortSettings->ReducedMotion().Value());
    show(leftHanded, comfortSettings->LeftHanded().Value());
}

// The volumes are created first because the toggles below are set from their saved values.
void PopupSettings::Start() {
    volumeUI = StoredVolume(*audioMixer, audio::VolumeUI);
    volumeGame = StoredVolume(*audioMixer, audio::VolumeGame);
    volumeMusic = StoredVolume(*audioMixer, audio::VolumeMusic);
    // Without notifying: the handlers would turn a stored 0.5 into 0 or 1.
    if (ui::Toggle* sound = toggleSound.Get()) {
        // The sound switch reads volumeGame alone, and just a full 1 counts as on: a stored 0.99
        // shows as off.
        sound->SetIsOnWithoutNotify(volumeGame->SavedValue() == 1.0f);
    }
    if (ui::Toggle* music = toggleMusic.Get()) {
        music->SetIsOnWithoutNotify(volumeMusic->SavedValue() == 1.0f);
    }
    for (data::AudioMixerVariableAutoSave* volume : {volumeUI.get(), volumeGame.get(), volumeMusic.get()}) {
        // Each volume is set to its own saved value and not to what its switch shows, so a stored
        // 0.5 goes in as 0.5 although the switch is off.
        volume->SetValue(volume->SavedValue());
    }
    ShowComfortSettings();
}

void PopupSettings::OnSoundVolumeChange(bool on) {
    kit::DebugFormat::Log<PopupSettings>(
        this, std::string("PopupSettings.OnSoundVolumeChange on=") + (on ? "True" : "False"));
    const float volume = on ? 1.0f : 0.0f;
    // One switch drives both variables, so after a change they are equal whatever they were
    // before.
    for (data::AudioMixerVariableAutoSave* variable : {volumeUI.get(), volumeGame.get()}) {
        if (variable != nullptr) {  // a change before the start
            variable->SetValue(volume);
        }
    }
}

void PopupSettings::OnMusicVolumeChange(bool on) {
    kit::DebugFormat::Log<PopupSettings>(
        this, std::string("PopupSettings.OnMusicVolumeChange on=") + (on ? "True" : "False"));
    // Null until Start(), as a listener from OnEnable() can run before it.
    if (volumeMusic != nullptr) {
        volumeMusic->SetValue(on ? 1.0f : 0.0f);
    }
}

void PopupSettings::OnButtonContactWithUs() {
    // The address is loaded at each press, as part of the argument to Open(), so a
    // ContactAddressError is thrown before the opener is called. Other exceptions are not caught
    // here.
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
