#include "level/LevelManager.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "data/UserData.h"
#include "kit/DebugFormat.h"
#include "level/CameraOrthoZoomer.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/tasks/Tasks.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TargetTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/views/Signals.h"
#include "puzzle/BoardRules.h"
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
    RaisedWhileRunning(const RaisedWhileRunning&) = delete;
    RaisedWhileRunning& operator=(const RaisedWhileRunning&) = delete;
    rx::ReactiveProperty<bool>& flag;
};

// Ends the automatic play of one build when its task ends, however it ends (also killed with its
// owner, which may outlive the controller), unless a rebuild has ended it already.
struct AutoPlayRun {
    std::function<bool()> current;  // the run's board is still on show
    std::function<void()> end;
    ~AutoPlayRun() {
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
}

void LevelManager::Awake() {
    Subscribe(activeAnimationsCount.AsObservable().Skip(1),
              [this](const int&) { extraBottleOffered.SetValue(true); });
    AddOnDestroy([this] { glassDisposable.Dispose(); });
}

void LevelManager::SetExtraOrthoSizeMultiplier(float value) {
    extraOrthoSizeMultiplier = std::clamp(value, 1.0f, 1.5f);
}

void LevelManager::ChangeAnimations(int change) {
    activeAnimationsCount.SetValue(activeAnimationsCount.Value() + change);
}

tasks::Task<bool> LevelManager::StartLevel(int levelNumber) {
    if (IsLoading()) {
        co_return false;
    }
    const int index = levelNumber - 1;
    lastLevelIndex = index;
    onLevelLoadingStarted.OnNext(index);
    std::optional<std::string> failure;
    try {
        co_await ProceduralGenerateLevel(puzzle::LevelSeed(levelNumber, *levelsData));
    } catch (const tasks::OperationCanceled&) {
        throw;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (failure.has_value()) {
        // No half-built board nor a cached layout stays behind: the next start builds afresh.
        CleanLevel(true);
        kit::DebugFormat::LogError<LevelManager>(
            this, "Level " + std::to_string(levelNumber) + " could not be built: " + *failure);
        co_return false;
    }
    onLevelLoadingCompleted.OnNext(index);
    onLevelStarted.OnNext(index);
    activeAnimationsCount.SetValue(0);
    for (GlassUnit* glass : glassInstaces) {
        glass->SetInteractable(true);
    }
    co_return true;
}

tasks::Task<> LevelManager::ProceduralGenerateLevel(std::int32_t seed) {
    const RaisedWhileRunning loading(isLoading);

    CleanLevel(lastLevelSeed != seed);
    if (!cachedLevelData.has_value()) {
        // The worker gets copies of everything it reads and touches nothing of this component. The
        // seed being built is always that of the level started last.
        auto generate = [number = lastLevelIndex + 1, levels = *levelsData, palette = colorsPalette] {
            puzzle::Solver solver;
            BuiltLevel built;
            built.level = puzzle::GenerateLevel(number, levels, palette, solver,
                                                [&built](int colors) { built.colors = colors; });
            return built;
        };
        BuiltLevel built = co_await tasks::RunOnThreadPool(generate);
        kit::DebugFormat::Log<LevelManager>(this,
                                            "LevelBuilding - colors.Count=" + std::to_string(built.colors));
        cachedLevelData = std::move(built.level.glasses);
        autocompleteSteps = std::move(built.level.autocompleteSteps);
    }
    lastLevelSeed = seed;
    std::optional<puzzle::ReplayResult> resumed = TakeBoardToResume();
    const std::vector<puzzle::GlassDataUnit> level = resumed ? resumed->glasses : *cachedLevelData;

    for (size_t i = 0; i < level.size(); ++i) {
        glassInstaces.push_back(&CreateGlass());
    }
    for (size_t i = 0; i < level.size(); ++i) {
        InitGlassUnit(static_cast<int>(i), *glassInstaces[i], level[i].position, level[i].colors);
    }
    if (resumed) {
        history.queue.assign(resumed->history.begin(), resumed->history.end());
    }
    CameraZoomToBottles();
}

std::optional<puzzle::ReplayResult> LevelManager::TakeBoardToResume() {
    if (!boardToResume || boardToResume->levelNumber != lastLevelIndex + 1) {
        return std::nullopt;
    }
    const BoardToResume board = std::move(*boardToResume);
    boardToResume.reset();
    const std::string level = "The board kept of level " + std::to_string(board.levelNumber);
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

std::string LevelManager::StartFingerprint() const {
    return cachedLevelData ? puzzle::BoardFingerprint(*cachedLevelData) : std::string();
}

int LevelManager::AddedBottles() const {
    return cachedLevelData ? std::max(0, static_cast<int>(glassInstaces.size()) -
                                             static_cast<int>(cachedLevelData->size()))
                           : 0;
}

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
    engine::Transform* root = glassRoot.Get();
    return container->Instantiate<GlassUnit>(CurrentGlassTemplate(), root != nullptr ? root : &transform());
}

void LevelManager::CleanLevel(bool cleanCache) {
    if (cleanCache) {
        cachedLevelData.reset();
    }
    history.Clear();
    engine::Transform* root = glassRoot.Get();
    for (GlassUnit* glass :
         (root != nullptr ? root : &transform())->GameObject().GetComponentsInChildren<GlassUnit>(true)) {
        glass->GameObject().Destroy();
    }
    // The bottles are gone, and with them their streams: so are the subscriptions to them, and
    // the list that pointed at them.
    glassDisposable.Clear();
    glassInstaces.clear();
    ++boardBuild;
    completing.SetValue(false);
    EndAutoPlay();
    selectedGlassIndex = -1;
    autoPlayPause = false;
    activeAnimationsCount.SetValue(0);
    extraBottleOffered.SetValue(true);
    HideHintPointer();
}

void LevelManager::HideHintPointer() {
    hintPointerTween.Kill();
    for (GlassUnit* glass : glassInstaces) {
        glass->SetMarked(false);
    }
    if (render::SpriteRenderer* pointer = hintPointer.Get()) {
        pointer->GameObject().SetActive(false);
    }
}

void LevelManager::InitGlassUnit(int index, GlassUnit& glassInstance, core::Vec3 position,
                                 std::span<const puzzle::ColorUnit> colors) {
    glassInstance.Setup(position, colors);
    glassInstance.GameObject().SetName("Glass-" + std::to_string(index + 1));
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

void LevelManager::EndAutoPlay() {
    if (autoPlayCancellation != nullptr) {
        autoPlayCancellation->Cancel();
        autoPlayCancellation.reset();
    }
    autoPlaying.SetValue(false);
}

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
    source->SetSelected(false);
    selectedGlassIndex = -1;
    const int build = boardBuild;
    ChangeAnimations(1);
    std::optional<Data> step = co_await source->DropColorTo(*glass);
    if (build != boardBuild) {
        co_return;  // the board was rebuilt meanwhile: this pour's board is gone
    }
    ChangeAnimations(-1);
    if (step.has_value()) {
        step->fromBottleIndex = from;
        step->toBottleIndex = index;
        history.queue.push_back(*step);
        onBoardChanged.OnNext(rx::Unit{});
    }
    if (!IsCompleting() && IsLevelCompleted()) {
        Run(LevelCompleted(CompletionDelayMilliseconds));
    }
}

bool LevelManager::IsLevelCompleted() const {
    return std::all_of(glassInstaces.begin(), glassInstaces.end(), [](const GlassUnit* glass) {
        const auto fullness = glass->ColorsFullness();
        const auto colors = glass->Colors();
        return puzzle::IsBoardBottleCompleted(fullness, colors);
    });
}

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

tasks::Task<bool> LevelManager::Restart() {
    if (IsLoading() || IsCompleting()) {
        co_return false;
    }
    co_await ProceduralGenerateLevel(lastLevelSeed);
    onLevelStarted.OnNext(lastLevelIndex);
    activeAnimationsCount.SetValue(0);
    extraBottleOffered.SetValue(true);
    HideHintPointer();
    co_return true;
}

void LevelManager::Show(bool fromZero) {
    const tween::TweenId tweenId(static_cast<const void*>(&transform()));
    tween::TweenManager::RequireCurrent("LevelManager").Kill(tweenId);
    if (fromZero) {
        transform().SetLocalScale({0, 0, 0});
    }
    boardScaling = Play(
        tween::ScaleTo(transform(), 1.0f, BoardScaleSeconds, {.ease = tween::Ease::OutBack, .id = tweenId}));
}

void LevelManager::ResetBoardScale() {
    boardScaling.Kill();
    transform().SetLocalScale({1, 1, 1});
}

void LevelManager::Hide() {
    const tween::TweenId tweenId(static_cast<const void*>(&transform()));
    tween::TweenManager::RequireCurrent("LevelManager").Kill(tweenId);
    boardScaling = Play(
        tween::ScaleTo(transform(), 0.0f, BoardScaleSeconds, {.ease = tween::Ease::InBack, .id = tweenId}));
}

tasks::Task<bool> LevelManager::StepBack() {
    if (IsLoading() || IsCompleting() || history.queue.empty()) {
        co_return false;
    }
    const Data step = history.queue.back();
    history.queue.pop_back();
    onUndo.OnNext(static_cast<int>(history.queue.size()));
    onBoardChanged.OnNext(rx::Unit{});
    GlassUnit* from = glassInstaces.at(static_cast<size_t>(step.fromBottleIndex));
    GlassUnit* to = glassInstaces.at(static_cast<size_t>(step.toBottleIndex));
    const engine::Handle<GlassUnit> fromHandle = engine::HandleOf(*from);
    const engine::Handle<GlassUnit> toHandle = engine::HandleOf(*to);
    from->SetInteractable(false);
    to->SetInteractable(false);
    from->Run(from->ReceiveColor(step.color, step.emission, step.colorLayers));
    if (to->IsSolved()) {
        to->Unsolve();
    }
    const int build = boardBuild;
    ChangeAnimations(1);
    co_await to->RemoveColor(step.colorLayers);
    if (build != boardBuild) {
        co_return true;
    }
    for (const engine::Handle<GlassUnit>* glass : {&fromHandle, &toHandle}) {
        if (GlassUnit* live = glass->Get()) {
            live->SetInteractable(true);
        }
    }
    ChangeAnimations(-1);
    co_return true;
}

tasks::Task<bool> LevelManager::ShowHint() {
    if (IsCompleting()) {
        co_return false;
    }
    onHintSearchStarted.OnNext(lastLevelIndex);
    auto search = [board = InstancesToData()] {
        puzzle::Solver solver;
        return solver.BotFindPathToFinish(board);
    };
    const std::optional<puzzle::Solver::Path> path = co_await tasks::RunOnThreadPool(search);
    onHintSearchCompleted.OnNext(lastLevelIndex);
    if (!path.has_value() || path->empty() || IsCompleting()) {
        co_return false;
    }
    const Data& first = path->front();
    const size_t count = glassInstaces.size();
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
    hint.Append(tween::AlphaTo(*pointer, 1, HintFadeInSeconds, {.ease = tween::Ease::OutQuad}))
        .Join(tween::MoveTo(pointer->Transform(), end, HintMoveSeconds, {.ease = tween::Ease::InOutQuad}))
        .Insert(HintMoveSeconds + HintHoldSeconds, tween::AlphaTo(*pointer, 0, HintFadeOutSeconds));
    hintPointerTween = Play(std::move(hint));
    co_return true;
}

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
    extraBottleOffered.SetValue(false);
    // Every bottle moves to a new place: a lifted one is put down first, so the next tap lifts again.
    PutDownSelectedGlass();
    GlassUnit& added = CreateGlass();
    glassInstaces.push_back(&added);
    const int count = static_cast<int>(glassInstaces.size());
    const std::vector<core::Vec3> positions = puzzle::GeneratePosition(count, glassSize);
    InitGlassUnit(count - 1, added, positions[static_cast<size_t>(count - 1)], {});
    for (int i = 0; i < count; ++i) {
        GlassUnit* glass = glassInstaces[static_cast<size_t>(i)];
        const engine::Handle<GlassUnit> handle = engine::HandleOf(*glass);
        Play(tween::MoveTo(glass->Transform(), positions[static_cast<size_t>(i)], GlideSeconds,
                           {.ease = tween::Ease::InOutQuad, .onComplete = [handle] {
                                if (GlassUnit* live = handle.Get()) {
                                    live->Resetup();
                                }
                            }}));
    }
    const float scale = added.Transform().LocalScale().x;
    added.Transform().SetLocalScale({0, 0, 0});
    Play(tween::ScaleTo(added.Transform(), scale, GlideSeconds, {.ease = tween::Ease::OutQuad}));
    cameraOrthoZoomer->ZoomCameraTo(positions, glassSize, extraOrthoSizeMultiplier);
    onBoardChanged.OnNext(rx::Unit{});
    co_await tasks::NextFrame();
    co_await tasks::Delay(500);
    co_await tasks::NextFrame();
}

tasks::Task<> LevelManager::PlayAutoCompletion() {
    if (IsCompleting()) {
        co_return;
    }
    co_await Restart();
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
    const auto cancellation = std::make_shared<tasks::CancellationSource>();
    autoPlayCancellation = cancellation;
    autoPlaying.SetValue(true);
    for (GlassUnit* glass : glassInstaces) {
        glass->SetInteractable(false);
    }
    co_await tasks::NextFrame();
    if (!run.Current()) {
        co_return;
    }
    signals->Send("Game", "AutoPlay");
    Show(false);
    co_await tasks::DelayFrames(2);
    if (!run.Current()) {
        co_return;
    }
    CameraZoomToBottles();
    bool played = true;
    for (size_t i = 0; i < autocompleteSteps.size(); ++i) {
        const Data step = autocompleteSteps[i];
        const size_t count = glassInstaces.size();
        if (static_cast<size_t>(step.fromBottleIndex) >= count ||
            static_cast<size_t>(step.toBottleIndex) >= count) {
            played = false;
            break;
        }
        GlassUnit* from = glassInstaces[static_cast<size_t>(step.fromBottleIndex)];
        GlassUnit* to = glassInstaces[static_cast<size_t>(step.toBottleIndex)];
        co_await from->DropColorTo(*to, cancellation.get());
        if (!run.Current()) {
            co_return;
        }
        from->SetInteractable(false);
        to->SetInteractable(false);
        co_await tasks::WaitUntil([this] { return !autoPlayPause; });
        if (!run.Current()) {
            co_return;
        }
        if (autoPlaySkip) {
            played = false;
            break;
        }
    }
    EndAutoPlay();
    // A run that played the whole solution solved the board as a player would have.
    if (played && !IsCompleting() && IsLevelCompleted()) {
        Run(LevelCompleted(CompletionDelayMilliseconds));
    }
}

}  // namespace brindlemoor::level
