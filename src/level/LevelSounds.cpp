/*
 * Gives the board its sounds: Awake has the player synthesize them and keeps their ids, then ties
 * the level streams to Play. Bottles have no stream here, so Update looks through the current ones
 * each frame and Wire sets their callbacks. Both ways end in Play, which picks the id.
 */
#include "level/LevelSounds.h"

#include "level/LevelManager.h"
#include "platform/audio/SamplePlayer.h"
#include "platform/di/Container.h"

namespace brindlemoor::level {

void LevelSounds::Inject(di::Resolver& resolver) {
    player = &resolver.Resolve<audio::SamplePlayer>();
    levelManager = &resolver.Resolve<LevelManager>();
}

void LevelSounds::Awake() {
    const int rate = audio::SamplePlayer::SampleRate;
    // Pour is not in this list, because Play looks it up in pours by its layers.
    for (GameSound sound : {GameSound::Lift, GameSound::Refused, GameSound::BottleCompleted,
                            GameSound::LevelCompleted, GameSound::Undo, GameSound::Hint}) {
        sounds[static_cast<size_t>(sound)] = player->AddSynthesized(
            audio::VolumeGame, [sound, rate] { return SynthesizeSound(sound, 1, rate); });
    }
    for (int layers = 1; layers <= 4; ++layers) {
        pours[static_cast<size_t>(layers - 1)] = player->AddSynthesized(
            audio::VolumeGame, [layers, rate] { return SynthesizeSound(GameSound::Pour, layers, rate); });
    }
    Subscribe(levelManager->OnStepStarted(),
              [this](const puzzle::History::Data& step) { Play(GameSound::Pour, step.colorLayers); });
    Subscribe(levelManager->OnUndo(), [this](const int&) { Play(GameSound::Undo); });
    Subscribe(levelManager->OnRewound(), [this](const int&) { Play(GameSound::Undo); });
    Subscribe(levelManager->OnHintSearchCompleted(), [this](const int&) { Play(GameSound::Hint); });
    Subscribe(levelManager->OnLevelCompleted(), [this](const int&) { Play(GameSound::LevelCompleted); });
}

void LevelSounds::Update() {
    for (GlassUnit* glass : levelManager->GlassInstaces()) {
        // onSelected doubles as the mark of a wired bottle, so Wire must always set it, or the
        // bottle would be wired again every frame.
        if (!glass->IsDestroyed() && !glass->onSelected) {
            Wire(*glass);
        }
    }
}

void LevelSounds::Wire(GlassUnit& glass) {
    glass.onSelected = [this] { Play(GameSound::Lift); };
    glass.onRefused = [this] { Play(GameSound::Refused); };
    glass.onSolved = [this] { Play(GameSound::BottleCompleted); };
}

void LevelSounds::Play(GameSound sound, int layers) {
    if (sound == GameSound::Pour) {
        // Layers 1 to 4 map to slots 0 to 3; a pour of 6 layers plays slot 3.
        player->Play(pours[static_cast<size_t>(std::clamp(layers, 1, 4) - 1)]);
    } else {
        player->Play(sounds[static_cast<size_t>(sound)]);
    }
}

}  // namespace brindlemoor::level
