#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "kit/BaseScenelet.h"
#include "level/GlassUnit.h"
#include "level/PourTiming.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Template.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/tween/TweenHandle.h"
#include "puzzle/BoardReplay.h"
#include "puzzle/ColorUnit.h"
#include "puzzle/GlassDataUnit.h"
#include "puzzle/History.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/LevelSeed.h"

namespace brindlemoor::data {
class ComfortSettings;
class UserData;
}  // namespace brindlemoor::data
namespace brindlemoor::di {
class Container;
}
namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::level {

class CameraOrthoZoomer;

// The board as the player left it: its bottles (at their resting places, extra ones too), the
// history of their pours and whether an extra bottle may still be added.
struct BoardSnapshot {
    std::vector<puzzle::GlassDataUnit> glasses;
    puzzle::History history;
    bool extraBottleOffered = true;
};

// The bottle templates, one per skin, by skin index.
struct GlassTemplateList {
    std::vector<engine::Template> templates;
};

// Runs a level: builds it from its seed off the main thread (keeping the result per seed), puts one
// bottle per GlassDataUnit under glassRoot and frames them, turns taps into selections and pours,
// keeps the history, announces the solved board, and offers undo, hints, an extra bottle and the
// automatic play of the stored solution.
//
// Across a rebuild of the board (a restart, a new level, the automatic play) the lifted bottle is
// forgotten, since its bottle is gone, and the counter of running animations counts only what runs
// on the new board: a pour or undo of the old board that ends afterwards changes nothing. A rebuild
// also ends a running automatic play at once.
//
// A board is completed once per build: from the pour that solves it (or a call of LevelCompleted)
// until it is rebuilt, it takes no taps, a second announcement is refused, and Restart, StepBack,
// ShowHint, AddEmptyBottle and PlayAutoCompletion refuse, so the win always counts.
class LevelManager : public kit::BaseScenelet, public di::Injectable {
public:
    using Data = puzzle::History::Data;

    static constexpr int CompletionDelayMilliseconds = 1000;

    rx::Observable<int> OnLevelLoadingStarted() const { return onLevelLoadingStarted.AsObservable(); }
    rx::Observable<int> OnLevelLoadingCompleted() const { return onLevelLoadingCompleted.AsObservable(); }
    rx::Observable<int> OnLevelStarted() const { return onLevelStarted.AsObservable(); }
    rx::Observable<int> OnUnitChoosen() const { return onUnitChoosen.AsObservable(); }
    rx::Observable<int> OnUndo() const { return onUndo.AsObservable(); }
    rx::Observable<Data> OnStepStarted() const { return onStepStarted.AsObservable(); }
    rx::Observable<Data> OnStepCompleted() const { return onStepCompleted.AsObservable(); }
    rx::Observable<int> OnLevelCompleted() const { return onLevelCompleted.AsObservable(); }
    rx::Observable<int> OnHintSearchStarted() const { return onHintSearchStarted.AsObservable(); }
    rx::Observable<int> OnHintSearchCompleted() const { return onHintSearchCompleted.AsObservable(); }
    // The pours a rewind takes back, when it takes them back.
    rx::Observable<int> OnRewound() const { return onRewound.AsObservable(); }
    // A new position stands on the board: a pour landed, an undo or a rewind ended, a bottle was
    // added, the level was built or restarted.
    rx::Observable<rx::Unit> OnBoardChanged() const { return onBoardChanged.AsObservable(); }
    // An empty bottle joined the board (the number of bottles now).
    rx::Observable<int> OnEmptyBottleAdded() const { return onEmptyBottleAdded.AsObservable(); }
    // The player's automatic play of the stored solution (a skip) began (LastLevelIndex); a replay
    // does not count.
    rx::Observable<int> OnAutoCompletionStarted() const { return onAutoCompletionStarted.AsObservable(); }

    // A board kept from an earlier game: the empty bottles added and the pours made on the start of
    // a level, and the fingerprint of that start (puzzle::BoardFingerprint).
    struct BoardToResume {
        int levelNumber = 0;
        std::string startFingerprint;
        int extraBottles = 0;
        std::vector<puzzle::ReplayPour> pours;
    };
    // The next StartLevel of that level builds this board, with its pours in the history so they
    // can be undone, instead of the start. A board that does not fit (another start, a pour the
    // board does not allow) is dropped with a warning line and the level starts as usual. Used once.
    void ResumeOnNextStart(BoardToResume board) { boardToResume = std::move(board); }
    // The fingerprint of the start of the level on the board; empty when none is built.
    std::string StartFingerprint() const;
    // Empty bottles added to the level on the board.
    int AddedBottles() const;

    // Scene settings.
    void SetGlassRoot(engine::Transform& root) { glassRoot = engine::HandleOf(root); }
    void SetHintPointer(render::SpriteRenderer& pointer) { hintPointer = engine::HandleOf(pointer); }
    void SetColorsPalette(std::vector<puzzle::ColorUnit> palette) { colorsPalette = std::move(palette); }
    // A bottle's cell: the framing margin and the layout of an added bottle. Levels are generated with
    // the default size, which is part of the level format.
    core::Vec2 GlassSize() const { return glassSize; }
    void SetGlassSize(core::Vec2 value) { glassSize = value; }
    float ExtraOrthoSizeMultiplier() const { return extraOrthoSizeMultiplier; }
    void SetExtraOrthoSizeMultiplier(float value);

    const std::vector<Data>& AutocompleteSteps() const { return autocompleteSteps; }
    const std::vector<GlassUnit*>& GlassInstaces() const { return glassInstaces; }
    int SelectedGlassIndex() const { return selectedGlassIndex; }
    int LastLevelIndex() const { return lastLevelIndex; }
    std::int32_t LastLevelSeed() const { return lastLevelSeed; }
    bool AutoPlayPause() const { return autoPlayPause; }
    void SetAutoPlayPause(bool value) { autoPlayPause = value; }
    bool AutoPlaySkip() const { return autoPlaySkip; }
    void SetAutoPlaySkip(bool value) { autoPlaySkip = value; }
    // While the automatic play is paused: plays its next pour, or takes its last pour back, and holds
    // again. A request made during a pour is served once that pour ends; the latest one counts.
    void StepAutoPlay() { autoPlayStep = 1; }
    void StepBackAutoPlay() { autoPlayStep = -1; }
    // The automatic play is paused between pours, waiting for the player.
    bool AutoPlayHeld() const { return autoPlayHeld; }
    // Pours of the automatic play's line on the board now (taken-back ones not counted).
    int AutoPlayPosition() const { return static_cast<int>(autoPlayed.size()); }
    bool IsLoading() const { return isLoading.Value(); }
    // From the solving pour (or a LevelCompleted call) until the board is rebuilt.
    bool IsCompleting() const { return completing.Value(); }
    // The board grows in (Show) or shrinks away (Hide); meanwhile its bottles overlap on the screen.
    bool IsBoardScaling() const { return boardScaling.IsActive(); }
    const puzzle::History& History() const { return history; }
    // What the game buttons follow (screens::ScreenGameButtons): the pours and undos running, a
    // level being built, the automatic play running, a solved board waiting, and whether an extra
    // bottle may be added now (not once one was, until the board is rebuilt or the count of running
    // animations next changes).
    const rx::ReactiveProperty<int>& ActiveAnimationsCount() const { return activeAnimationsCount; }
    const rx::ReactiveProperty<bool>& Loading() const { return isLoading; }
    const rx::ReactiveProperty<bool>& AutoPlaying() const { return autoPlaying; }
    // A replay of a line after the win runs (AutoPlaying() too).
    const rx::ReactiveProperty<bool>& Replaying() const { return replaying; }
    const rx::ReactiveProperty<bool>& Completing() const { return completing; }
    const rx::ReactiveProperty<bool>& ExtraBottleOffered() const { return extraBottleOffered; }
    bool HasCachedLevel() const { return cachedLevelData.has_value(); }
    // The level's start as the rules see it, with an empty bottle for each bottle added since; the
    // history's pours played on it give the board as it stands once every running pour has landed.
    puzzle::ModelBoard StartBoard() const;
    // Whether the last hint found the board lost: no line of pours wins it any more.
    bool HintFoundBoardLost() const { return hintFoundBoardLost; }

    tasks::Task<bool> StartLevel(int levelNumber);
    // Builds the board of `seed` (a daily puzzle's, a level code's) as a level is built; the streams
    // carry `levelIndex` (NotALevel for a board that is no level of the list).
    tasks::Task<bool> StartBoard(std::int32_t seed, int levelIndex);
    static constexpr int NotALevel = -1;
    tasks::Task<bool> Restart();
    void CleanLevel(bool cleanCache);
    // Announces the board's completion after the delay; does nothing when this build's completion
    // was already announced or a level is being built.
    tasks::Task<> LevelCompleted(int delayMilliseconds);
    void Show(bool fromZero);
    // Stops a running Show or Hide and puts the board at full size, so that a level built next lays
    // its bottles out and frames them at their true places.
    void ResetBoardScale();
    void Hide();
    // Puts the lifted bottle down, if there is one (a tap beside the bottles).
    void PutDownSelectedGlass();

    // The pace of the pours and undos, for every bottle from its next pour on. With the comfort
    // settings in the container it follows their pace and reduced motion.
    const PourTiming& GetPourTiming() const { return pourTiming; }
    void SetPourTiming(PourTiming value);
    // How many times faster the automatic play pours (1, 2 or 4; another value counts as 1); each
    // run starts at the stored speed of the comfort settings, and a change applies from its next pour.
    int AutoPlaySpeed() const { return autoPlaySpeed; }
    void SetAutoPlaySpeed(int value);

    BoardSnapshot TakeBoardSnapshot() const;
    // Ends the automatic play and puts the snapshot's board back as it was, history included, so undo
    // goes on where it stood; refused (false) while a level is built or a solved board waits.
    bool RestoreBoard(const BoardSnapshot& snapshot);

    tasks::Task<bool> StepBack();
    tasks::Task<bool> ShowHint();
    // Takes the board back to the last position of this level's pours from which it can still be
    // won, in one movement however many pours that is. Gives the number of pours taken back: 0 when
    // the board can be won as it stands, cannot be told, or is being built or completed.
    tasks::Task<int> Rewind();
    tasks::Task<> AddEmptyBottle();
    tasks::Task<> PlayAutoCompletion();
    // Once the level's completion was announced: rebuilds the level's start and plays `line` on it
    // under the automatic play's controls, announcing nothing and recording nothing; the board then
    // waits solved as before. False, doing nothing, before the completion, while a level is built or
    // an automatic play runs.
    tasks::Task<bool> PlayReplay(std::vector<Data> line);

    bool IsLevelCompleted() const;
    std::vector<puzzle::GlassDataUnit> InstancesToData() const;

    void Inject(di::Resolver& resolver) override;
    void Awake() override;

private:
    tasks::Task<> OnClickOnGlass(GlassUnit* glass, int index);
    void InitGlassUnit(int index, GlassUnit& glassInstance, core::Vec3 position,
                       std::span<const puzzle::ColorUnit> colors);
    void CameraZoomToBottles();
    tasks::Task<> ProceduralGenerateLevel(std::int32_t seed);
    const engine::Template& CurrentGlassTemplate() const;
    GlassUnit& CreateGlass();
    void HideHintPointer();
    void ChangeAnimations(int change);
    void EndAutoPlay();
    void ApplyPourTiming();
    // Plays `line` under the automatic play's controls; true when it ran to its end without a skip.
    tasks::Task<bool> RunAutoPlay(std::vector<Data> line);
    tasks::Task<> TakeBackAutoPlayPour();
    std::optional<puzzle::ReplayResult> TakeBoardToResume();

    rx::Subject<int> onLevelLoadingStarted;
    rx::Subject<int> onLevelLoadingCompleted;
    rx::Subject<int> onLevelStarted;
    rx::Subject<int> onUnitChoosen;
    rx::Subject<int> onUndo;
    rx::Subject<Data> onStepStarted;
    rx::Subject<Data> onStepCompleted;
    rx::Subject<int> onLevelCompleted;
    rx::Subject<int> onHintSearchStarted;
    rx::Subject<int> onHintSearchCompleted;
    rx::Subject<int> onRewound;
    rx::Subject<rx::Unit> onBoardChanged;
    rx::Subject<int> onEmptyBottleAdded;
    rx::Subject<int> onAutoCompletionStarted;

    engine::Handle<engine::Transform> glassRoot;
    float extraOrthoSizeMultiplier = 1.15f;
    core::Vec2 glassSize = puzzle::DefaultGlassSize;
    engine::Handle<render::SpriteRenderer> hintPointer;
    std::vector<puzzle::ColorUnit> colorsPalette;
    di::Container* container = nullptr;
    data::UserData* userData = nullptr;
    const GlassTemplateList* glassUnitPrefabs = nullptr;
    CameraOrthoZoomer* cameraOrthoZoomer = nullptr;
    const puzzle::LevelsData* levelsData = nullptr;
    views::Signals* signals = nullptr;
    data::ComfortSettings* comfortSettings = nullptr;
    PourTiming pourTiming = PourTiming::Designed();
    int autoPlaySpeed = 1;
    rx::CompositeSubscription glassDisposable;
    rx::ReactiveProperty<int> activeAnimationsCount{0};
    rx::ReactiveProperty<bool> isLoading{false};
    rx::ReactiveProperty<bool> autoPlaying{false};
    rx::ReactiveProperty<bool> replaying{false};
    rx::ReactiveProperty<bool> completing{false};
    tween::TweenHandle boardScaling;
    rx::ReactiveProperty<bool> extraBottleOffered{true};
    puzzle::History history;
    std::optional<std::vector<puzzle::GlassDataUnit>> cachedLevelData;
    tween::TweenHandle hintPointerTween;

    std::vector<Data> autocompleteSteps;
    std::vector<GlassUnit*> glassInstaces;
    int selectedGlassIndex = -1;
    std::int32_t lastLevelSeed = 0;
    int lastLevelIndex = 0;
    bool autoPlayPause = false;
    bool autoPlaySkip = false;
    bool hintFoundBoardLost = false;
    bool rewinding = false;
    int autoPlayStep = 0;  // 1: a step forward asked for, -1: a step back
    bool autoPlayHeld = false;
    // The running automatic play's pours on the board, each with its place in the line.
    struct PlayedPour {
        size_t lineIndex = 0;
        Data pour;
    };
    std::vector<PlayedPour> autoPlayed;
    // Which build of the board is on show: work begun on an earlier board ends without effect.
    int boardBuild = 0;
    // The running automatic play's, shared with its pours so that it outlives them.
    std::shared_ptr<tasks::CancellationSource> autoPlayCancellation;
    std::optional<BoardToResume> boardToResume;
};

}  // namespace brindlemoor::level
