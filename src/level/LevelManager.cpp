/*
 * Runs a board of bottles: it builds the board from a seed, turns taps into pours, and handles
 * undo, rewind, hints, an added bottle and automatic play. ProceduralGenerateLevel does the
 * building for both a new start and a restart: CleanLevel removes the old bottles, a worker
 * generates the layout unless it is cached, and InitGlassUnit sets up and subscribes to each new
 * bottle. A bottle is known by its index in glassInstaces, and the pours in history refer to those
 * indices. Much of the work is coroutines, so CleanLevel raises boardBuild, and tasks that outlast
 * a rebuild compare it with the number they kept before they touch the board again.
 */
#include "level/LevelManager.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "data/UserData.h"
#include "data/prefs/ComfortSettings.h"
#include "kit/DebugFormat.h"
#include "level/BoardPosition.h"
#include "level/CameraOrthoZoomer.h"
#include "level/RewindMovement.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/tasks/Tasks.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TargetTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/views/Signals.h"
#include "puzzle/BoardRules.h"
#include "puzzle/ExactSolver.h"
#include "puzzle/GameLevel.h"
#include "puzzle/Solver.h"

namespace brindlemoor::level {
namespace {

constexpr double BoardScaleSeconds = 0.3;
constexpr double GlideSeconds = 0.5;
constexpr float HintHeight = 6;
constexpr double HintFadeInSeconds = 0.15;
constexpr double HintMoveSeconds = 0.7;
constexpr double HintHoldSeconds = 0.1;
constexpr double HintFadeOutSeconds = 0.2;

// A level built on a worker: what the generator made and how many colours it drew.
struct BuiltLevel {
    puzzle::GeneratedLevel level;
    int colors = 0;
};

// Holds a flag up for as long as a task's work runs, however the task ends.
struct RaisedWhileRunning {
    explicit RaisedWhileRunning(rx::ReactiveProperty<bool>& raised) : flag(raised) { flag.SetValue(true); }
    ~RaisedWhileRunning() { flag.SetValue(false); }
    // A copy would lower the flag when it was destroyed, while the original's work was still
    // running.
    RaisedWhileRunning(const RaisedWhileRunning&) = delete;
    RaisedWhileRunning& operator=(const RaisedWhileRunning&) = delete;
    // Held by reference, so the property has to outlive the task that raised it.
    rx::ReactiveProperty<bool>& flag;
};

// Ends the automatic play of one build when its task ends, however it ends (also killed with its
// owner, which may outlive the controller), unless a rebuild has ended it already.
struct AutoPlayRun {
    std::function<bool()> current;  // the run's board is still on show
    std::function<void()> end;
    ~AutoPlayRun() {
        // The check comes first so that a run whose board was replaced does not stop a run begun
        // on the newer board.
        if (current()) {
            end();
        }
    }
    bool Current() const { return current(); }
};

}  // namespace

void LevelManager::Inject(di::Resolver& resolver) {
    container = &resolver.Resolve<di::Container>();
    userData = &resolver.Resolve<data::UserData>();
    glassUnitPrefabs = &resolver.Resolve<GlassTemplateList>();
    cameraOrthoZoomer = &resolver.Resolve<CameraOrthoZoomer>();
    levelsData = &resolver.Resolve<puzzle::LevelsData>();
    signals = &resolver.Resolve<views::Signals>();
    // The one dependency that may be absent: its uses test for null, and without it the pour
    // timing and play speed keep the values set elsewhere.
    comfortSettings = resolver.TryResolve<data::ComfortSettings>();
}

void LevelManager::Awake() {
    // Skip(1) drops the first value delivered, so the offer is raised by a change in the number of
    // running animations and not by the act of subscribing.
    Subscribe(activeAnimationsCount.AsObservable().Skip(1),
              [this](const int&) { extraBottleOffered.SetValue(true); });
    Subscribe(autoPlaying.AsObservable().Skip(1), [this](const bool&) { ApplyPourTiming(); });
    if (comfortSettings != nullptr) {
        // Ignores the value it is handed and reads both settings, because either may have
        // triggered it. Reduced motion wins: with Brisk pace and reduced motion both on, the
        // timing is Reduced.
        auto follow = [this](const auto&) {
            SetPourTiming(comfortSettings->ReducedMotion().Value() ? PourTiming::Reduced()
                          : comfortSettings->Pace().Value() == data::PourPace::Brisk
                              ? PourTiming::Brisk()
                              : PourTiming::Designed());
        };
        Subscribe(comfortSettings->Pace().AsObservable(), follow);
        Subscribe(comfortSettings->ReducedMotion().AsObservable(), follow);
    }
    // CleanLevel merely clears this group, since the next board adds its subscriptions to it
    // again; the final disposal waits until the component is destroyed.
    AddOnDestroy([this] { glassDisposable.Dispose(); });
}

void LevelManager::SetExtraOrthoSizeMultiplier(float value) {
    // 0.8 becomes 1.0 and 2.0 becomes 1.5. The value is just stored here and takes effect at the
    // next camera zoom.
    extraOrthoSizeMultiplier = std::clamp(value, 1.0f, 1.5f);
}

void LevelManager::SetPourTiming(PourTiming value) {
    // The timing is kept at its plain speed; the automatic play factor is worked out in
    // ApplyPourTiming and never written back, so repeated calls do not compound it.
    pourTiming = value;
    ApplyPourTiming();
}

void LevelManager::SetAutoPlaySpeed(int value) {
    // A speed that the settings do not list falls back to 1 instead of being rounded to a near
    // one.
    autoPlaySpeed = data::ComfortSettings::IsAutoPlaySpeed(value) ? value : 1;
    ApplyPourTiming();
}

// Pushes the timing that holds now to the bottles on show. Awake calls it on a change of
// autoPlaying, which is how the bottles speed up when a run begins and return to plain speed when
// it ends.
void LevelManager::ApplyPourTiming() {
    const PourTiming timing = autoPlaying.Value() ? pourTiming.Faster(autoPlaySpeed) : pourTiming;
    for (GlassUnit* glass : glassInstaces) {
        glass->SetPourTiming(timing);
    }
}

BoardSnapshot LevelManager::TakeBoardSnapshot() const {
    // InstancesToData gives one entry per bottle in list order, so index i below means the same
    // bottle on both sides.
    BoardSnapshot snapshot{InstancesToData(), history, extraBottleOffered.Value()};
    for (size_t i = 0; i < glassInstaces.size(); ++i) {
        snapshot.glasses[i].position = glassInstaces[i]->OriginalPosition();  // a lifted one too
    }
    return snapshot;
}

// Replaces the board with a saved one, or returns false and changes nothing while a level is
// loading or completing.
bool LevelManager::RestoreBoard(const BoardSnapshot& snapshot) {
    if (IsLoading() || IsCompleting()) {
        return false;
    }
    // The start layout stays cached, so a later Restart goes back to the start of the level and
    // not to the restored board.
    CleanLevel(false);
    for (size_t i = 0; i < snapshot.glasses.size(); ++i) {
        glassInstaces.push_back(&CreateGlass());
    }
    for (size_t i = 0; i < snapshot.glasses.size(); ++i) {
        InitGlassUnit(static_cast<int>(i), *glassInstaces[i], snapshot.glasses[i].position,
                      snapshot.glasses[i].colors);
        glassInstaces[i]->SetInteractable(true);
    }
    // History and the offer are set after CleanLevel, which empties the one and raises the other.
    history = snapshot.history;
    extraBottleOffered.SetValue(snapshot.extraBottleOffered);
    // Hide may have left the board shrunk to zero, so full size is put back before the camera is
    // framed on the bottles' positions.
    ResetBoardScale();
    CameraZoomToBottles();
    return true;
}

// Counts the pours, undos and rewinds under way; Rewind waits for zero. Each +1 needs its -1,
// except when the board was rebuilt in between: CleanLevel has already set the count to 0, and a
// late -1 would leave it at -1.
void LevelManager::ChangeAnimations(int change) {
    activeAnimationsCount.SetValue(activeAnimationsCount.Value() + change);
}

// Level numbers start at 1 and indices at 0, so level 5 is announced as index 4. A number with no
// seed still becomes the last level, announces loading and clears the board before false is
// returned.
tasks::Task<bool> LevelManager::StartLevel(int levelNumber) {
    std::int32_t seed = 0;
    try {
        seed = puzzle::LevelSeed(levelNumber, *levelsData);
    } catch (const std::invalid_argument& error) {
        // A build under way owns the board and the last index, so neither is touched.
        if (IsLoading()) {
            co_return false;
        }
        lastLevelIndex = levelNumber - 1;
        onLevelLoadingStarted.OnNext(lastLevelIndex);
        CleanLevel(true);
        kit::DebugFormat::LogError<LevelManager>(
            this, "Level " + std::to_string(levelNumber) + " could not be built: " + error.what());
        co_return false;
    }
    co_return co_await StartBoard(seed, levelNumber - 1);
}

tasks::Task<bool> LevelManager::StartBoard(std::int32_t seed, int levelIndex) {
    if (IsLoading()) {
        co_return false;
    }
    const int index = levelIndex;
    // Set before the build, because TakeBoardToResume compares the kept board's level with it.
    lastLevelIndex = index;
    onLevelLoadingStarted.OnNext(index);
    std::optional<std::string> failure;
    try {
        co_await ProceduralGenerateLevel(seed);
    } catch (const tasks::OperationCanceled&) {
        throw;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (failure.has_value()) {
        // No half-built board nor a cached layout stays behind: the next start builds afresh.
        CleanLevel(true);
        const std::string board = index == NotALevel ? "The board of seed " + std::to_string(seed)
                                                     : "Level " + std::to_string(index + 1);
        kit::DebugFormat::LogError<LevelManager>(this, board + " could not be built: " + *failure);
        co_return false;
    }
    // Listeners hear that loading is over, then that the level started; onBoardChanged comes last,
    // when the animation count is zero and the bottles take taps.
    onLevelLoadingCompleted.OnNext(index);
    onLevelStarted.OnNext(index);
    activeAnimationsCount.SetValue(0);
    for (GlassUnit* glass : glassInstaces) {
        glass->SetInteractable(true);
    }
    onBoardChanged.OnNext({});
    co_return true;
}

// Builds the board of a seed and shows it. Failures of the generator leave through the exception,
// with the old board already gone, so the caller decides how to recover.
tasks::Task<> LevelManager::ProceduralGenerateLevel(std::int32_t seed) {
    // Up from before the old board is cleared until the coroutine ends, by return or by exception,
    // which keeps out the calls that test IsLoading.
    const RaisedWhileRunning loading(isLoading);

    // The same seed keeps the cached layout, so a restart needs no generation; another seed drops
    // it. A cache already emptied by a failed build is generated again either way.
    CleanLevel(lastLevelSeed != seed);
    if (!cachedLevelData.has_value()) {
        // The worker gets copies of everything it reads and touches nothing of this component.
        auto generate = [seed, palette = colorsPalette] {
            puzzle::Solver solver;
            BuiltLevel built;
            built.level =
                puzzle::GenerateBoard(seed, palette, solver, [&built](int colors) { built.colors = colors; });
            return built;
        };
        BuiltLevel built = co_await tasks::RunOnThreadPool(generate);
        kit::DebugFormat::Log<LevelManager>(this,
                                            "LevelBuilding - colors.Count=" + std::to_string(built.colors));
        cachedLevelData = std::move(built.level.glasses);
        // Stored together with the layout: the steps are valid for that start alone, and a restart
        // from the cache reuses both.
        autocompleteSteps = std::move(built.level.autocompleteSteps);
    }
    // Recorded once the layout exists. Had the generator thrown, the former seed would still stand
    // here.
    lastLevelSeed = seed;
    std::optional<puzzle::ReplayResult> resumed = TakeBoardToResume();
    // A kept board replaces the start layout for display, while the cache still holds the true
    // start for Restart and the fingerprint.
    const std::vector<puzzle::GlassDataUnit> level = resumed ? resumed->glasses : *cachedLevelData;

    for (size_t i = 0; i < level.size(); ++i) {
        glassInstaces.push_back(&CreateGlass());
    }
    for (size_t i = 0; i < level.size(); ++i) {
        InitGlassUnit(static_cast<int>(i), *glassInstaces[i], level[i].position, level[i].colors);
    }
    if (resumed) {
        // The replayed pours become the history, so undo and rewind reach back past the point
        // where the board was resumed.
        history.queue.assign(resumed->history.begin(), resumed->history.end());
    }
    CameraZoomToBottles();
}

// Hands over the kept board once, replayed on the start layout. It needs cachedLevelData filled
// and lastLevelIndex set. A board kept for another level stays waiting; one for this level is used
// up even if it is then dropped.
std::optional<puzzle::ReplayResult> LevelManager::TakeBoardToResume() {
    if (!boardToResume || boardToResume->levelNumber != lastLevelIndex + 1) {
        return std::nullopt;
    }
    const BoardToResume board = std::move(*boardToResume);
    boardToResume.reset();
    const std::string level = "The board kept of level " + std::to_string(board.levelNumber);
    // The pours are replayed from the start layout, so they mean something only if that layout is
    // the one they were made on.
    if (board.startFingerprint != puzzle::BoardFingerprint(*cachedLevelData)) {
        log::Warn(kit::DebugFormat::Format<LevelManager>(
            level + " is dropped: it was made on another start of the level (another generator or palette)"));
        return std::nullopt;
    }
    puzzle::ReplayResult replay =
        puzzle::ReplayPours(*cachedLevelData, board.extraBottles, board.pours, glassSize);
    if (!replay.Ok()) {
        log::Warn(kit::DebugFormat::Format<LevelManager>(level + " is dropped: " + replay.problem));
        return std::nullopt;
    }
    kit::DebugFormat::Log<LevelManager>(this, level + " is back: " + std::to_string(board.pours.size()) +
                                                  " pours, " + std::to_string(board.extraBottles) +
                                                  " added bottles");
    return replay;
}

// Gives an empty string while no layout is cached.
std::string LevelManager::StartFingerprint() const {
    return cachedLevelData ? puzzle::BoardFingerprint(*cachedLevelData) : std::string();
}

// Counts the bottles beyond the start layout: 9 cached and 11 on show give 2. The sizes are cast
// to int before subtracting, so a cleared board gives 0 - 9 = -9, raised to 0, and not a huge
// unsigned number.
int LevelManager::AddedBottles() const {
    return cachedLevelData ? std::max(0, static_cast<int>(glassInstaces.size()) -
                                             static_cast<int>(cachedLevelData->size()))
                           : 0;
}

// Picks the bottle template of the player's skin, or skin 0 while there is no user data. A skin
// outside the list is logged and replaced by the first template; an empty list throws, as there is
// nothing to fall back on.
const engine::Template& LevelManager::CurrentGlassTemplate() const {
    const int skin = userData->Data() != nullptr ? userData->Data()->gameplay->currentSkinIndex : 0;
    const std::vector<engine::Template>& templates = glassUnitPrefabs->templates;
    if (templates.empty()) {
        throw std::logic_error("LevelManager has no bottle templates");
    }
    if (skin < 0 || static_cast<size_t>(skin) >= templates.size()) {
        kit::DebugFormat::LogError<LevelManager>(this, "No bottle template for skin " + std::to_string(skin));
        return templates.front();
    }
    return templates[static_cast<size_t>(skin)];
}

GlassUnit& LevelManager::CreateGlass() {
    // CleanLevel looks for bottles under this same parent, glassRoot or else this transform. The
    // two choices must stay alike, or old bottles would survive a rebuild.
    engine::Transform* root = glassRoot.Get();
    return container->Instantiate<GlassUnit>(CurrentGlassTemplate(), root != nullptr ? root : &transform());
}

// Takes the board down and puts the per-board state back to its defaults. With cleanCache the
// start layout goes too, which forces the next build to generate.
void LevelManager::CleanLevel(bool cleanCache) {
    if (cleanCache) {
        cachedLevelData.reset();
    }
    history.Clear();
    engine::Transform* root = glassRoot.Get();
    // Bottles are gathered from the hierarchy and not from glassInstaces, so one that the list
    // does not hold is removed as well.
    for (GlassUnit* glass :
         (root != nullptr ? root : &transform())->GameObject().GetComponentsInChildren<GlassUnit>(true)) {
        glass->GameObject().Destroy();
    }
    // The bottles are gone, and with them their streams: so are the subscriptions to them, and
    // the list that pointed at them.
    glassDisposable.Clear();
    glassInstaces.clear();
    // Raised before EndAutoPlay cancels the run, so whatever that cancel wakes already finds its
    // board replaced.
    ++boardBuild;
    completing.SetValue(false);
    EndAutoPlay();
    selectedGlassIndex = -1;
    autoPlayPause = false;
    rewinding = false;
    activeAnimationsCount.SetValue(0);
    // Set after completing and the count, and explicitly, since the count may have been 0 already
    // and so not have changed.
    extraBottleOffered.SetValue(true);
    // The list is empty by now, so no destroyed bottle is touched: this just stops the hint's
    // tween and hides the pointer.
    HideHintPointer();
}

void LevelManager::HideHintPointer() {
    // The hint loops without end, so it has to be killed here; nothing else in its timeline would
    // stop it.
    hintPointerTween.Kill();
    for (GlassUnit* glass : glassInstaces) {
        glass->SetMarked(false);
    }
    if (render::SpriteRenderer* pointer = hintPointer.Get()) {
        pointer->GameObject().SetActive(false);
    }
}

// Fills and names one bottle and connects its streams. An empty span of colours makes an empty
// bottle. The subscriptions go to glassDisposable, which CleanLevel clears with the bottles.
void LevelManager::InitGlassUnit(int index, GlassUnit& glassInstance, core::Vec3 position,
                                 std::span<const puzzle::ColorUnit> colors) {
    glassInstance.Setup(position, colors);
    // A bottle created during automatic play starts at the same sped-up timing that
    // ApplyPourTiming gave the others.
    glassInstance.SetPourTiming(autoPlaying.Value() ? pourTiming.Faster(autoPlaySpeed) : pourTiming);
    glassInstance.GameObject().SetName("Glass-" + std::to_string(index + 1));
    // The index can be captured for good: bottles are only appended to the list, and the whole
    // list is cleared together with these subscriptions.
    glassDisposable.Add(glassInstance.OnClick().Subscribe(
        [this, index](GlassUnit* clicked) { Run(OnClickOnGlass(clicked, index)); }, {},
        kit::DebugFormat::ContextName(this)));
    glassDisposable.Add(glassInstance.OnStepStarted().Subscribe(
        [this](const Data& step) {
            HideHintPointer();
            onStepStarted.OnNext(step);
        },
        {}, kit::DebugFormat::ContextName(this)));
    glassDisposable.Add(glassInstance.OnStepCompleted().Subscribe(
        [this](const Data& step) { onStepCompleted.OnNext(step); }, {}, kit::DebugFormat::ContextName(this)));
}

// Stops automatic play and forgets its pours. Calling it with no run going does no harm, so
// RunAutoPlay, its guard object and CleanLevel may each call it.
void LevelManager::EndAutoPlay() {
    if (autoPlayCancellation != nullptr) {
        // Cancels the pour under way. RunAutoPlay holds its own share of the source, so dropping
        // this one does not pull it from under that pour.
        autoPlayCancellation->Cancel();
        autoPlayCancellation.reset();
    }
    autoPlaying.SetValue(false);
    autoPlayHeld = false;
    autoPlayed.clear();
}

// The first tap lifts a bottle, a tap on the same one puts it down, and a tap on another pours:
// tapping index 2 and then 5 pours from 2 to 5.
tasks::Task<> LevelManager::OnClickOnGlass(GlassUnit* glass, int index) {
    if (IsCompleting()) {
        co_return;
    }
    if (selectedGlassIndex < 0) {
        selectedGlassIndex = index;
        glass->SetSelected(true);
        onUnitChoosen.OnNext(index);
        co_return;
    }
    if (selectedGlassIndex == index) {
        selectedGlassIndex = -1;
        glass->SetSelected(false);
        co_return;
    }
    const int from = selectedGlassIndex;
    GlassUnit* source = glassInstaces[static_cast<size_t>(from)];
    // The selection is released before the wait, so a tap made while this pour runs begins a new
    // selection.
    source->SetSelected(false);
    selectedGlassIndex = -1;
    const int build = boardBuild;
    ChangeAnimations(1);
    std::optional<Data> step = co_await source->DropColorTo(*glass);
    if (build != boardBuild) {
        co_return;  // the board was rebuilt meanwhile: this pour's board is gone
    }
    ChangeAnimations(-1);
    // An empty result means that nothing was poured, so neither the history nor the listeners hear
    // of it.
    if (step.has_value()) {
        // Bottles do not know their place in the list, so the indices that StepBack and Rewind
        // rely on are filled in here.
        step->fromBottleIndex = from;
        step->toBottleIndex = index;
        history.queue.push_back(*step);
        onBoardChanged.OnNext({});
    }
    // Several pours can be in flight, and the board may already have been found complete by one
    // that landed earlier.
    if (!IsCompleting() && IsLevelCompleted()) {
        Run(LevelCompleted(CompletionDelayMilliseconds));
    }
}

// Asks the rule for each bottle in turn and stops at the first that fails. An empty list counts as
// completed, because all_of holds for no elements.
bool LevelManager::IsLevelCompleted() const {
    return std::all_of(glassInstaces.begin(), glassInstaces.end(), [](const GlassUnit* glass) {
        const auto fullness = glass->ColorsFullness();
        const auto colors = glass->Colors();
        return puzzle::IsBoardBottleCompleted(fullness, colors);
    });
}

// Copies the bottles on show into plain data in list order. The copy shares nothing with the
// components, so ShowHint can hand it to a worker.
std::vector<puzzle::GlassDataUnit> LevelManager::InstancesToData() const {
    std::vector<puzzle::GlassDataUnit> board;
    board.reserve(glassInstaces.size());
    for (const GlassUnit* glass : glassInstaces) {
        std::array<core::Color, GlassUnit::CountOfLayers> emissions{};
        for (int i = 0; i < GlassUnit::CountOfLayers; ++i) {
            emissions[static_cast<size_t>(i)] = glass->GetEmission(i);
        }
        const auto fullness = glass->ColorsFullness();
        const auto colors = glass->Colors();
        board.push_back(
            puzzle::SnapshotBoardBottle(glass->Transform().Position(), fullness, colors, emissions));
    }
    return board;
}

// Frames the places where the bottles stand now. AddEmptyBottle cannot use it, since its bottles
// are still gliding, and passes their target places instead. With no bottles the camera stays put.
void LevelManager::CameraZoomToBottles() {
    std::vector<core::Vec3> positions;
    positions.reserve(glassInstaces.size());
    for (const GlassUnit* glass : glassInstaces) {
        positions.push_back(glass->Transform().Position());
    }
    if (!positions.empty()) {
        cameraOrthoZoomer->ZoomCameraTo(positions, glassSize, extraOrthoSizeMultiplier);
    }
}

tasks::Task<> LevelManager::LevelCompleted(int delayMilliseconds) {
    if (IsCompleting() || IsLoading()) {
        co_return;
    }
    // Raised before the delay: from here on taps, undo, hints and a second completion are refused,
    // though the event is sent only after the wait.
    completing.SetValue(true);
    // The solved board stays as it is: the lifted bottle goes down and no bottle takes a tap.
    if (selectedGlassIndex >= 0) {
        glassInstaces[static_cast<size_t>(selectedGlassIndex)]->SetSelected(false);
        selectedGlassIndex = -1;
    }
    for (GlassUnit* glass : glassInstaces) {
        glass->SetInteractable(false);
    }
    kit::DebugFormat::Log<LevelManager>(static_cast<const LevelManager*>(nullptr), "OnLevelCompleted");
    const int build = boardBuild;
    co_await tasks::Delay(delayMilliseconds);
    if (build != boardBuild) {
        co_return;  // restarted or replaced meanwhile: the solved board is gone
    }
    onLevelCompleted.OnNext(lastLevelIndex);
    signals->Send("Game", "Completed");
}

// Rebuilds the current seed, normally from the cached layout, and sends onLevelStarted without the
// loading events of StartBoard. Refused while loading or completing; a failed build is not caught
// here.
tasks::Task<bool> LevelManager::Restart() {
    if (IsLoading() || IsCompleting()) {
        co_return false;
    }
    co_await ProceduralGenerateLevel(lastLevelSeed);
    onLevelStarted.OnNext(lastLevelIndex);
    activeAnimationsCount.SetValue(0);
    extraBottleOffered.SetValue(true);
    HideHintPointer();
    onBoardChanged.OnNext({});
    co_return true;
}

void LevelManager::Show(bool fromZero) {
    // Show and Hide share this id, the address of the transform, so each kills the other's
    // unfinished scaling instead of competing with it.
    const tween::TweenId tweenId(static_cast<const void*>(&transform()));
    tween::TweenManager::RequireCurrent("LevelManager").Kill(tweenId);
    if (fromZero) {
        transform().SetLocalScale({0, 0, 0});
    }
    boardScaling = Play(
        tween::ScaleTo(transform(), 1.0f, BoardScaleSeconds, {.ease = tween::Ease::OutBack, .id = tweenId}));
}

void LevelManager::ResetBoardScale() {
    // The tween is killed first, or it would go on writing its own scale over the one set here.
    boardScaling.Kill();
    transform().SetLocalScale({1, 1, 1});
}

void LevelManager::Hide() {
    const tween::TweenId tweenId(static_cast<const void*>(&transform()));
    tween::TweenManager::RequireCurrent("LevelManager").Kill(tweenId);
    // No start scale is set, so a Hide that interrupts a Show shrinks from the size reached so
    // far.
    boardScaling = Play(
        tween::ScaleTo(transform(), 0.0f, BoardScaleSeconds, {.ease = tween::Ease::InBack, .id = tweenId}));
}

// Undoes the last pour by filling the source and draining the target at the same time. Returns
// false if there was nothing to undo or the board is loading or completing.
tasks::Task<bool> LevelManager::StepBack() {
    if (IsLoading() || IsCompleting() || history.queue.empty()) {
        co_return false;
    }
    const Data step = history.queue.back();
    // Taken off before the animation, so a second undo meanwhile takes the pour before it. onUndo
    // carries what is left: 4 after undoing the fifth pour.
    history.queue.pop_back();
    onUndo.OnNext(static_cast<int>(history.queue.size()));
    GlassUnit* from = glassInstaces.at(static_cast<size_t>(step.fromBottleIndex));
    GlassUnit* to = glassInstaces.at(static_cast<size_t>(step.toBottleIndex));
    // Handles, because the bottles may be destroyed during the wait below, which would leave the
    // plain pointers dangling.
    const engine::Handle<GlassUnit> fromHandle = engine::HandleOf(*from);
    const engine::Handle<GlassUnit> toHandle = engine::HandleOf(*to);
    from->SetInteractable(false);
    to->SetInteractable(false);
    // Started on the source bottle and not awaited, so it runs beside the removal; the wait below
    // is for the target only.
    from->Run(from->ReceiveColor(step.color, step.emission, step.colorLayers));
    if (to->IsSolved()) {
        to->Unsolve();
    }
    const int build = boardBuild;
    ChangeAnimations(1);
    co_await to->RemoveColor(step.colorLayers);
    if (build != boardBuild) {
        // Still true, as the pour was taken back before the rebuild. The count is left alone
        // because CleanLevel has reset it.
        co_return true;
    }
    for (const engine::Handle<GlassUnit>* glass : {&fromHandle, &toHandle}) {
        if (GlassUnit* live = glass->Get()) {
            live->SetInteractable(true);
        }
    }
    ChangeAnimations(-1);
    onBoardChanged.OnNext({});
    co_return true;
}

// Searches on a worker for a way to win from the present board and shows its first pour with a
// moving pointer. Returns true only if the pointer is shown.
tasks::Task<bool> LevelManager::ShowHint() {
    if (IsCompleting()) {
        co_return false;
    }
    onHintSearchStarted.OnNext(lastLevelIndex);
    hintFoundBoardLost = false;
    // The level solver prunes its search and may miss every line of a board that can be won: the
    // exact search then decides, and gives its own line.
    struct HintSearch {
        std::optional<puzzle::Solver::Path> path;
        puzzle::Winnability winnability = puzzle::Winnability::Unknown;
    };
    auto search = [board = InstancesToData()] {
        HintSearch found;
        puzzle::Solver solver;
        found.path = solver.BotFindPathToFinish(board);
        // An empty path is treated like none, so the exact search runs in that case too.
        if (found.path.has_value() && !found.path->empty()) {
            found.winnability = puzzle::Winnability::Winnable;
            return found;
        }
        puzzle::ExactSolver exact;
        puzzle::ExactAnswer answer = exact.IsWinnable(puzzle::ToModelBoard(board));
        found.winnability = answer.winnability;
        found.path = answer.line.empty() ? std::nullopt : std::optional(std::move(answer.line));
        return found;
    };
    const HintSearch found = co_await tasks::RunOnThreadPool(search);
    const std::optional<puzzle::Solver::Path>& path = found.path;
    onHintSearchCompleted.OnNext(lastLevelIndex);
    // Set only when the exact search proved the loss; an Unknown answer leaves it false.
    hintFoundBoardLost = found.winnability == puzzle::Winnability::NotWinnable;
    // Tested again, because the level may have been completed while the worker searched.
    if (!path.has_value() || path->empty() || IsCompleting()) {
        co_return false;
    }
    const Data& first = path->front();
    const size_t count = glassInstaces.size();
    // A negative index becomes a huge number in this cast, so one comparison catches both ends of
    // the range.
    if (static_cast<size_t>(first.fromBottleIndex) >= count ||
        static_cast<size_t>(first.toBottleIndex) >= count) {
        co_return false;  // the board changed while the search ran
    }
    render::SpriteRenderer* pointer = hintPointer.Get();
    if (pointer == nullptr) {
        co_return false;
    }
    const core::Vec3 up{0, HintHeight, 0};
    const core::Vec3 start =
        glassInstaces[static_cast<size_t>(first.fromBottleIndex)]->Transform().Position() + up;
    const core::Vec3 end =
        glassInstaces[static_cast<size_t>(first.toBottleIndex)]->Transform().Position() + up;
    // Clears the marks of an earlier hint, so it must come before the two bottles are marked.
    HideHintPointer();
    glassInstaces[static_cast<size_t>(first.fromBottleIndex)]->SetMarked(true);
    glassInstaces[static_cast<size_t>(first.toBottleIndex)]->SetMarked(true);
    pointer->GameObject().SetActive(true);
    core::Color color = pointer->Color();
    color.a = 0;
    pointer->SetColor(color);
    pointer->Transform().SetPosition(start);
    // Fully visible from its rise until it stands over the target, then a short fade: a pointer
    // that fades on the way reads as a pour into the bottle it passes.
    tween::Sequence hint({.loops = -1});
    // The fade-out is inserted at 0.7 + 0.1 = 0.8 s and lasts 0.2 s, so one round takes 1 s.
    hint.Append(tween::AlphaTo(*pointer, 1, HintFadeInSeconds, {.ease = tween::Ease::OutQuad}))
        .Join(tween::MoveTo(pointer->Transform(), end, HintMoveSeconds, {.ease = tween::Ease::InOutQuad}))
        .Insert(HintMoveSeconds + HintHoldSeconds, tween::AlphaTo(*pointer, 0, HintFadeOutSeconds));
    hintPointerTween = Play(std::move(hint));
    co_return true;
}

// Lowers the lifted bottle, if there is one; -1 in selectedGlassIndex means that none is.
void LevelManager::PutDownSelectedGlass() {
    if (selectedGlassIndex < 0) {
        return;
    }
    glassInstaces.at(static_cast<size_t>(selectedGlassIndex))->SetSelected(false);
    selectedGlassIndex = -1;
}

tasks::Task<> LevelManager::AddEmptyBottle() {
    if (IsCompleting()) {
        co_return;
    }
    // Withdrawn until the animation count next changes, as with the next pour, or the board is
    // rebuilt: Awake's subscription or CleanLevel then raises it again.
    extraBottleOffered.SetValue(false);
    // Every bottle moves to a new place: a lifted one is put down first, so the next tap lifts again.
    PutDownSelectedGlass();
    GlassUnit& added = CreateGlass();
    glassInstaces.push_back(&added);
    const int count = static_cast<int>(glassInstaces.size());
    // The layout depends on the number of bottles, so places are computed afresh for the whole
    // board and the old bottles glide to theirs.
    const std::vector<core::Vec3> positions = puzzle::GeneratePosition(count, glassSize);
    InitGlassUnit(count - 1, added, positions[static_cast<size_t>(count - 1)], {});
    onBoardChanged.OnNext({});
    onEmptyBottleAdded.OnNext(count);
    for (int i = 0; i < count; ++i) {
        GlassUnit* glass = glassInstaces[static_cast<size_t>(i)];
        // The board may be rebuilt during the glide, so the callback looks the bottle up again and
        // does nothing if it is gone.
        const engine::Handle<GlassUnit> handle = engine::HandleOf(*glass);
        Play(tween::MoveTo(glass->Transform(), positions[static_cast<size_t>(i)], GlideSeconds,
                           {.ease = tween::Ease::InOutQuad, .onComplete = [handle] {
                                if (GlassUnit* live = handle.Get()) {
                                    live->Resetup();
                                }
                            }}));
    }
    // Read before the scale is set to zero, as it is the size the new bottle grows back to.
    const float scale = added.Transform().LocalScale().x;
    added.Transform().SetLocalScale({0, 0, 0});
    Play(tween::ScaleTo(added.Transform(), scale, GlideSeconds, {.ease = tween::Ease::OutQuad}));
    cameraOrthoZoomer->ZoomCameraTo(positions, glassSize, extraOrthoSizeMultiplier);
    co_await tasks::NextFrame();
    // 500 ms matches GlideSeconds, with a frame on either side, so a caller that awaits this
    // resumes once the bottles should have arrived.
    co_await tasks::Delay(500);
    co_await tasks::NextFrame();
}

tasks::Task<> LevelManager::PlayAutoCompletion() {
    if (IsCompleting()) {
        co_return;
    }
    // The stored solution starts from the first layout, so the board has to be put back there
    // before it is played.
    co_await Restart();
    onAutoCompletionStarted.OnNext(lastLevelIndex);
    const bool played = co_await RunAutoPlay(autocompleteSteps);
    // A run that played the whole solution solved the board as a player would have.
    if (played && !IsCompleting() && IsLevelCompleted()) {
        Run(LevelCompleted(CompletionDelayMilliseconds));
    }
}

// Plays a line of pours on the finished level. It is accepted only while completing is raised,
// that is after a win, with no loading or automatic play going and a start layout in the cache.
tasks::Task<bool> LevelManager::PlayReplay(std::vector<Data> line) {
    if (!IsCompleting() || IsLoading() || autoPlaying.Value() || !cachedLevelData.has_value()) {
        co_return false;
    }
    kit::DebugFormat::Log<LevelManager>(this, "Replay of " + std::to_string(line.size()) + " pours");
    // The completed view hid the board: it is laid out, framed and poured at its full size.
    ResetBoardScale();
    co_await ProceduralGenerateLevel(lastLevelSeed);
    // The win was announced already: the rebuilt board waits as a solved one does, whatever the
    // replay leaves on it.
    completing.SetValue(true);
    replaying.SetValue(true);
    const engine::Handle<LevelManager> self = engine::HandleOf(*this);
    const bool played = co_await RunAutoPlay(std::move(line));
    // The component may have been destroyed while the line played, so the flag is reached through
    // the handle.
    if (LevelManager* live = self.Get()) {
        live->replaying.SetValue(false);
    }
    co_return played;
}

// Plays a line pour by pour, with pause, single steps both ways and skip. Returns true only if it
// got to the end of the line; a rebuild, a skip or an index off the board gives false, and the
// guard object then ends the run.
tasks::Task<bool> LevelManager::RunAutoPlay(std::vector<Data> line) {
    // The run lasts while its board does: a rebuild ends it (EndAutoPlay), and it then stops at its
    // next step without touching the new board or its flags.
    const engine::Handle<LevelManager> self = engine::HandleOf(*this);
    const AutoPlayRun run{[self, build = boardBuild] {
                              const LevelManager* live = self.Get();
                              return live != nullptr && live->boardBuild == build;
                          },
                          [self] {
                              if (LevelManager* live = self.Get()) {
                                  live->EndAutoPlay();
                              }
                          }};
    autoPlaySkip = false;
    if (comfortSettings != nullptr) {
        // Read before autoPlaying goes up, because that change applies the speed to the bottles.
        autoPlaySpeed = comfortSettings->AutoPlaySpeed().Value();
    }
    autoPlayStep = 0;
    autoPlayed.clear();
    const auto cancellation = std::make_shared<tasks::CancellationSource>();
    autoPlayCancellation = cancellation;
    autoPlaying.SetValue(true);
    for (GlassUnit* glass : glassInstaces) {
        glass->SetInteractable(false);
    }
    co_await tasks::NextFrame();
    if (!run.Current()) {
        co_return false;
    }
    signals->Send("Game", "AutoPlay");
    Show(false);
    co_await tasks::DelayFrames(2);
    if (!run.Current()) {
        co_return false;
    }
    CameraZoomToBottles();
    size_t next = 0;
    bool first = true;
    while (true) {
        // The first round does not wait, so the opening pour plays even if a pause is already set.
        if (!first) {
            autoPlayHeld = autoPlayPause;
            // A step request gets through a pause: it lets one round run, and the next round waits
            // here again.
            co_await tasks::WaitUntil([this] { return !autoPlayPause || autoPlayStep != 0; });
            if (!run.Current()) {
                co_return false;
            }
            autoPlayHeld = false;
            if (autoPlaySkip) {
                co_return false;
            }
        }
        first = false;
        // Takes the request and resets it in one go, so it acts once. Negative steps back,
        // positive steps forward, 0 is ordinary play.
        const int step = std::exchange(autoPlayStep, 0);
        if (step < 0) {
            if (!autoPlayed.empty()) {
                // Goes back to the line index of the last real pour, not simply next - 1. If pours
                // 0 and 2 were made and 1 was refused, next is 3, and stepping back gives 2 and
                // then 0.
                next = autoPlayed.back().lineIndex;
                co_await TakeBackAutoPlayPour();
                if (!run.Current()) {
                    co_return false;
                }
                kit::DebugFormat::Log<LevelManager>(this,
                                                    "AutoPlay stepped back to pour " + std::to_string(next));
            }
            continue;
        }
        if (next >= line.size()) {
            if (autoPlayPause) {
                continue;  // held at the end, where the player may still step back
            }
            break;
        }
        const Data planned = line[next];
        const size_t count = glassInstaces.size();
        if (static_cast<size_t>(planned.fromBottleIndex) >= count ||
            static_cast<size_t>(planned.toBottleIndex) >= count) {
            co_return false;
        }
        GlassUnit* from = glassInstaces[static_cast<size_t>(planned.fromBottleIndex)];
        GlassUnit* to = glassInstaces[static_cast<size_t>(planned.toBottleIndex)];
        std::optional<Data> poured = co_await from->DropColorTo(*to, cancellation.get());
        if (!run.Current()) {
            co_return false;
        }
        // Bottles take no taps during a run, so both are switched off again after their pour.
        from->SetInteractable(false);
        to->SetInteractable(false);
        if (poured.has_value()) {
            poured->fromBottleIndex = planned.fromBottleIndex;
            poured->toBottleIndex = planned.toBottleIndex;
            autoPlayed.push_back({next, *poured});
        }
        // Moves on even when the pour was refused; it is then missing from autoPlayed and a step
        // back passes over it.
        ++next;
        if (step > 0) {
            kit::DebugFormat::Log<LevelManager>(this, "AutoPlay stepped to pour " + std::to_string(next));
        }
    }
    // The guard object calls this once more on return, which changes nothing further.
    EndAutoPlay();
    co_return true;
}

// The undo of automatic play: like StepBack, but it works on autoPlayed and leaves history alone.
// The caller makes sure that autoPlayed is not empty.
tasks::Task<> LevelManager::TakeBackAutoPlayPour() {
    const Data pour = autoPlayed.back().pour;
    autoPlayed.pop_back();
    GlassUnit* from = glassInstaces.at(static_cast<size_t>(pour.fromBottleIndex));
    GlassUnit* to = glassInstaces.at(static_cast<size_t>(pour.toBottleIndex));
    from->Run(from->ReceiveColor(pour.color, pour.emission, pour.colorLayers));
    if (to->IsSolved()) {
        to->Unsolve();
    }
    co_await to->RemoveColor(pour.colorLayers);
    // The fill of `from` ends in the same tick: the board is whole again at the next one.
    co_await tasks::NextFrame();
}

// Unlike the task of the same name, this starts nothing: it returns the start layout as a model
// for the solver. Added bottles go in as empty ones at the end, so 9 cached and 11 on show give
// two extra and the indices in history still fit.
puzzle::ModelBoard LevelManager::StartBoard() const {
    puzzle::ModelBoard board;
    if (cachedLevelData.has_value()) {
        board = puzzle::ToModelBoard(*cachedLevelData);
    }
    while (board.size() < glassInstaces.size()) {
        board.push_back(puzzle::ToModelBottle(puzzle::GlassDataUnit{}));
    }
    return board;
}

tasks::Task<int> LevelManager::Rewind() {
    // A pour or undo under way changes the history when it lands: the rewind starts after it.
    co_await tasks::WaitUntil([this] { return activeAnimationsCount.Value() == 0 && !rewinding; });
    // Checked after the wait, since the state may have changed during it. Automatic play needs its
    // own test because its pours are not in the animation count.
    if (IsLoading() || IsCompleting() || autoPlaying.Value() || history.queue.empty()) {
        co_return 0;
    }
    const int build = boardBuild;
    rewinding = true;
    PutDownSelectedGlass();
    HideHintPointer();
    ChangeAnimations(1);
    for (GlassUnit* glass : glassInstaces) {
        glass->SetInteractable(false);
    }
    // The pours to keep, and the board they leave, or none when there is nothing to take back.
    struct Target {
        size_t kept = 0;
        puzzle::ModelBoard board;
    };
    // Start and pours are copied into the search, so the worker never reads the live history.
    auto search = [start = StartBoard(),
                   pours = std::vector<Data>(history.queue.begin(), history.queue.end())] {
        puzzle::ExactSolver solver;
        const puzzle::LastWinnableAnswer answer = solver.LastWinnable(start, pours);
        std::optional<Target> target;
        // The position is the number of pours to keep. If it equals the number made, the present
        // board can still be won and there is nothing to take back.
        if (answer.winnability == puzzle::Winnability::Winnable && answer.position >= 0 &&
            static_cast<size_t>(answer.position) < pours.size()) {
            const auto kept = static_cast<size_t>(answer.position);
            target = Target{kept, PlayPours(start, std::span(pours).first(kept))};
        }
        return target;
    };
    // Stays empty if the search fails, so the code after it still gives the bottles back and
    // lowers the flags.
    std::optional<Target> target;
    try {
        target = co_await tasks::RunOnThreadPool(search);
    } catch (const tasks::OperationCanceled&) {
        throw;
    } catch (const std::exception& error) {
        kit::DebugFormat::LogError<LevelManager>(
            this, std::string("The rewind found no position: ") + error.what());
    }
    if (build != boardBuild) {
        co_return 0;  // the board was rebuilt meanwhile
    }
    int taken = 0;
    if (target.has_value()) {
        // With 10 pours made and 6 kept, 4 are taken. The history is cut before the bottles move,
        // so listeners of onRewound already see the shorter one.
        taken = static_cast<int>(history.queue.size() - target->kept);
        history.queue.resize(target->kept);
        onRewound.OnNext(taken);
        co_await MoveBoardTo(glassInstaces, target->board);
        if (build != boardBuild) {
            // The rebuild has already reset rewinding and the count, and its bottles are not this
            // task's to switch on.
            co_return taken;
        }
    }
    for (GlassUnit* glass : glassInstaces) {
        glass->SetInteractable(true);
    }
    rewinding = false;
    ChangeAnimations(-1);
    if (taken > 0) {
        onBoardChanged.OnNext({});
    }
    co_return taken;
}

}  // namespace brindlemoor::level
