#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "kit/BaseScenelet.h"
#include "level/GlassUnit.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Template.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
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
class UserData;
}
namespace brindlemoor::di {
class Container;
}
namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::level {

class CameraOrthoZoomer;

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
    // After a pour is recorded, an undo takes one back and a bottle is added: the board's history
    // or bottles changed (a build is told by OnLevelStarted).
    rx::Observable<rx::Unit> OnBoardChanged() const { return onBoardChanged.AsObservable(); }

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
    const rx::ReactiveProperty<bool>& Completing() const { return completing; }
    const rx::ReactiveProperty<bool>& ExtraBottleOffered() const { return extraBottleOffered; }
    bool HasCachedLevel() const { return cachedLevelData.has_value(); }

    tasks::Task<bool> StartLevel(int levelNumber);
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

    tasks::Task<bool> StepBack();
    tasks::Task<bool> ShowHint();
    tasks::Task<> AddEmptyBottle();
    tasks::Task<> PlayAutoCompletion();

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
    rx::Subject<rx::Unit> onBoardChanged;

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
    rx::CompositeSubscription glassDisposable;
    rx::ReactiveProperty<int> activeAnimationsCount{0};
    rx::ReactiveProperty<bool> isLoading{false};
    rx::ReactiveProperty<bool> autoPlaying{false};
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
    // Which build of the board is on show: work begun on an earlier board ends without effect.
    int boardBuild = 0;
    // The running automatic play's, shared with its pours so that it outlives them.
    std::shared_ptr<tasks::CancellationSource> autoPlayCancellation;
    std::optional<BoardToResume> boardToResume;
};

}  // namespace brindlemoor::level
