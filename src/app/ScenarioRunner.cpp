#include "app/ScenarioRunner.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <thread>
#include <vector>

#include "app/GameSession.h"
#include "data/UserData.h"
#include "data/saver/Saver.h"
#include "level/CameraOrthoZoomer.h"
#include "level/LevelManager.h"
#include "merge/MergeManager.h"
#include "platform/core/LogicalScreen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputQueue.h"
#include "platform/log/CaptureSink.h"
#include "platform/log/Log.h"
#include "platform/serial/Record.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TweenAnimation.h"
#include "platform/ui/WorldPoints.h"
#include "platform/views/SignalButton.h"
#include "platform/views/Signals.h"
#include "platform/views/View.h"
#include "puzzle/ExactSolver.h"
#include "puzzle/PourRules.h"

namespace brindlemoor::app {
namespace {

using Kind = ScenarioStep::Kind;
using SaveData = data::UserData::SaveData;

constexpr double FrameSeconds = 1.0 / 60;
constexpr std::int64_t Finger = 1;
constexpr int DragMoves = 8;

// A step that did not get what it expected.
struct StepFailed {
    std::string expected;
    std::string saw;
};

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string SignalName(const std::string& category, const std::string& name, const std::string& object = {}) {
    return category + "/" + name + (object.empty() ? "" : "#" + object);
}

std::string PointText(core::Vec2 point) {
    return "(" + std::to_string(std::lround(point.x)) + ", " + std::to_string(std::lround(point.y)) + ")";
}

// Where an interface point (y up) is for the input queue and the script (y down).
core::Vec2 QueuePoint(core::Vec2 interfacePoint) {
    return {interfacePoint.x, core::LogicalScreenSize.y - interfacePoint.y};
}

std::string ObjectPath(const engine::GameObject& object) {
    std::string path = object.Name();
    for (const engine::Transform* at = object.Transform().Parent(); at != nullptr; at = at->Parent()) {
        path = at->GameObject().Name() + "/" + path;
    }
    return Quoted(path);
}

// What a tap reached: the button with its signal, or the object by its place in the hierarchy.
std::string Describe(const engine::GameObject* hit) {
    if (hit == nullptr) {
        return "nothing";
    }
    for (const engine::Transform* at = &hit->Transform(); at != nullptr; at = at->Parent()) {
        if (const auto* button = at->GameObject().GetComponent<views::SignalButton>()) {
            return "button " + SignalName(button->Category(), button->Name()) + " " + ObjectPath(*hit);
        }
    }
    return ObjectPath(*hit);
}

bool IsWithin(const engine::GameObject* hit, const engine::GameObject& target) {
    for (const engine::Transform* at = hit == nullptr ? nullptr : &hit->Transform(); at != nullptr;
         at = at->Parent()) {
        if (&at->GameObject() == &target) {
            return true;
        }
    }
    return false;
}

input::InputEvent TouchEvent(input::InputEventKind kind, core::Vec2 queuePoint) {
    input::InputEvent event;
    event.kind = kind;
    event.device = input::PointerDevice::Touch;
    event.pointerId = Finger;
    event.position = queuePoint;
    return event;
}

// Pours that win from `board`: the level's stored solution when it still applies, otherwise a line
// of the exact search; empty when there is none.
std::vector<puzzle::History::Data> WinningLine(const std::vector<puzzle::GlassDataUnit>& glasses,
                                               const std::vector<puzzle::History::Data>& stored) {
    std::vector<puzzle::ModelBottle> board;
    for (const puzzle::GlassDataUnit& glass : glasses) {
        board.push_back(puzzle::ToModelBottle(glass));
    }
    std::vector<puzzle::ModelBottle> played = board;
    bool applies = !stored.empty();
    for (const puzzle::History::Data& pour : stored) {
        const auto from = static_cast<size_t>(pour.fromBottleIndex);
        const auto to = static_cast<size_t>(pour.toBottleIndex);
        const int count = from < played.size() && to < played.size() && from != to
                              ? puzzle::BotCanDropWater(played[from], played[to])
                              : 0;
        if (count == 0) {
            applies = false;
            break;
        }
        puzzle::BotDropWater(played[from], played[to], count);
    }
    if (applies && puzzle::BotIsLevelCompleted(played)) {
        return stored;
    }
    puzzle::ExactSolver solver;
    puzzle::ExactAnswer answer = solver.IsWinnable(board);
    return answer.winnability == puzzle::Winnability::Winnable ? answer.line
                                                               : std::vector<puzzle::History::Data>{};
}

}  // namespace

ScenarioRunner::ScenarioRunner(GameSession& game, const ScenarioScript& steps, bool noWindow)
    : session(game),
      script(steps),
      headless(noWindow),
      signals(game.Runtime().Project().Resolve<views::Signals>()),
      logLines(std::make_shared<log::CaptureSink>()) {
    log::AddSink(logLines);
    lastFrameAt = session.Loop().Host().NowSeconds();
}

ScenarioRunner::~ScenarioRunner() {
    log::RemoveSink(logLines);
}

int ScenarioRunner::Run() {
    int count = 0;
    try {
        for (const ScenarioStep& step : script.steps) {
            currentLine = step.line;
            ++count;
            if (step.kind == Kind::Quit) {
                break;
            }
            RunStep(step);
            CheckLogForErrors();
        }
    } catch (const StepFailed& failed) {
        std::cout << "script: FAILED line " << currentLine << ": expected " << failed.expected << ", saw "
                  << failed.saw << std::endl;
        return 1;
    }
    std::cout << "script: passed (" << count << " steps)" << std::endl;
    return 0;
}

void ScenarioRunner::Frame(const std::optional<std::string>& screenshot) {
    host::FrameLoop& loop = session.Loop();
    const double now = loop.Host().NowSeconds();
    const double delta = headless ? FrameSeconds : now - lastFrameAt;
    lastFrameAt = now;
    if (headless && !screenshot.has_value()) {
        loop.RunFrameWithoutDrawing(delta);  // drawing is most of a headless frame, and no step needs it
    } else {
        loop.RunFrame(
            delta, screenshot.has_value() ? std::optional<std::filesystem::path>(*screenshot) : std::nullopt);
    }
    hostMs += delta * 1000;
    if (loop.QuitRequested()) {
        throw StepFailed{"the game to go on", "the window closed"};
    }
    CheckLogForErrors();
    if (!headless) {
        const double spent = loop.Host().NowSeconds() - now;
        if (spent < FrameSeconds) {
            std::this_thread::sleep_for(std::chrono::duration<double>(FrameSeconds - spent));
        }
    }
}

void ScenarioRunner::CheckLogForErrors() {
    const std::vector<log::Entry> entries = logLines->Entries();
    for (; checkedLogLines < entries.size(); ++checkedLogLines) {
        const log::Entry& entry = entries[checkedLogLines];
        if (entry.level == log::Level::Error && !script.allowErrors) {
            ++checkedLogLines;
            throw StepFailed{"no error in the log", "the error line " + Quoted(entry.text)};
        }
    }
}

template <class Done, class Saw>
void ScenarioRunner::WaitFor(double withinMs, Done done, const std::string& expected, Saw saw) {
    // Headless frames may run far faster than the clock on the wall, while loads and searches run on
    // other threads at their own pace: the time is up once both clocks say so.
    const double until = hostMs + withinMs;
    const double wallUntil = session.Loop().Host().NowSeconds() + withinMs / 1000;
    while (!done()) {
        if (hostMs >= until && session.Loop().Host().NowSeconds() >= wallUntil) {
            throw StepFailed{expected, saw()};
        }
        Frame();
    }
}

level::LevelManager* ScenarioRunner::Level() {
    level::LevelManager* level = session.Level();
    if (level != watchedLevel.Get()) {
        levelWatch.Clear();
        hintSearches = 0;
        watchedLevel = level == nullptr ? engine::Handle<level::LevelManager>() : engine::HandleOf(*level);
        if (level != nullptr) {
            levelWatch.Add(level->OnHintSearchStarted().Subscribe([this](const int&) { ++hintSearches; }));
            levelWatch.Add(level->OnHintSearchCompleted().Subscribe([this](const int&) { --hintSearches; }));
            levelWatch.Add(level->OnLevelCompleted().Subscribe([this](const int&) { ++levelsCompleted; }));
        }
    }
    return level;
}

data::UserData& ScenarioRunner::Record() {
    data::UserData* userData = session.UserData();
    if (userData == nullptr) {
        throw StepFailed{"the player's record", "the launch not having bound it yet"};
    }
    return *userData;
}

bool ScenarioRunner::Idle() {
    const data::UserData* userData = session.UserData();
    if (session.Launch().IsRunning() || session.Runtime().Engine().Scenes().HasPendingRequests() ||
        userData == nullptr || !userData->Loaded()) {
        return false;
    }
    if (const merge::MergeManager* board = MergeBoard(); board != nullptr && board->IsBusy()) {
        return false;
    }
    if (level::LevelManager* level = Level()) {
        // A level screen with no board yet is about to load its level, unless its build has failed.
        const views::View* screen = signals.FindView("Screen", "Game");
        const views::View* failed = signals.FindView("Popup", "LevelFailed");
        const bool awaitingBoard = screen != nullptr && screen->IsVisible() &&
                                   level->GlassInstaces().empty() &&
                                   (failed == nullptr || !failed->IsVisible());
        if (level->IsLoading() || awaitingBoard || level->IsBoardScaling() ||
            level->ActiveAnimationsCount().Value() > 0 ||
            (level->AutoPlaying().Value() && !level->AutoPlayHeld()) || hintSearches > 0) {
            return false;
        }
    }
    for (const level::CameraOrthoZoomer* zoomer :
         session.Runtime().Engine().FindObjectsOfType<level::CameraOrthoZoomer>()) {
        if (zoomer->IsZooming()) {
            return false;
        }
    }
    for (const ui::TweenAnimation* animation :
         session.Runtime().Engine().FindObjectsOfType<ui::TweenAnimation>()) {
        if (animation->IsPlaying() && !animation->IsEndless()) {
            return false;
        }
    }
    return true;
}

void ScenarioRunner::RunStep(const ScenarioStep& step) {
    switch (step.kind) {
        case Kind::Tap:
            Tap(step);
            break;
        case Kind::TapBottle:
            TapBottle(step.first);
            break;
        case Kind::Drag:
            Drag(step.from, step.to);
            break;
        case Kind::DragSlot:
            DragSlot(step.first, step.second);
            break;
        case Kind::DragMerge:
            DragMerge(step.first);
            break;
        case Kind::PlayLevel:
            PlayLevel(step);
            break;
        case Kind::Type:
            Type(step.text);
            break;
        case Kind::Back: {
            input::InputEvent back;
            back.kind = input::InputEventKind::Back;
            session.Loop().Input().Push(back);
            Frame();
            break;
        }
        case Kind::Wait: {
            const double until = hostMs + step.first;
            while (hostMs < until - 1e-6) {
                Frame();
            }
            break;
        }
        case Kind::WaitIdle:
            WaitFor(
                step.withinMilliseconds, [this] { return Idle(); }, "the game idle",
                [] { return std::string("a pour, load, search or view animation still running"); });
            break;
        case Kind::Set:
            Set(step);
            break;
        case Kind::ExpectView: {
            const auto shows = [this, &step] {
                const views::View* view = signals.FindView(step.category, step.name);
                return view != nullptr && view->IsVisible();
            };
            WaitFor(
                step.withinMilliseconds, [&] { return shows() != step.hidden; },
                "view " + SignalName(step.category, step.name) + (step.hidden ? " hidden" : " showing"),
                [&] {
                    if (signals.FindView(step.category, step.name) == nullptr) {
                        return std::string("no such view");
                    }
                    return std::string(shows() ? "it showing" : "it hidden");
                });
            break;
        }
        case Kind::ExpectLog: {
            size_t scanned = expectedLogFrom;
            const auto found = [this, &step, &scanned] {
                const std::vector<log::Entry> entries = logLines->Entries();
                for (; scanned < entries.size(); ++scanned) {
                    if (entries[scanned].text.find(step.text) != std::string::npos) {
                        expectedLogFrom = scanned + 1;
                        return true;
                    }
                }
                return false;
            };
            WaitFor(step.withinMilliseconds, found, "a log line containing " + Quoted(step.text),
                    [&] { return std::to_string(scanned - expectedLogFrom) + " other lines"; });
            break;
        }
        case Kind::ExpectRecord: {
            const auto current = [this, &step]() -> std::optional<nlohmann::json> {
                const data::UserData* userData = session.UserData();
                if (userData == nullptr || !userData->Loaded()) {
                    return std::nullopt;
                }
                const nlohmann::json record = serial::ToJson(*userData->Data());
                const nlohmann::json* value = RecordField(record, step.field);
                return value == nullptr ? std::nullopt : std::optional<nlohmann::json>(*value);
            };
            WaitFor(
                step.withinMilliseconds, [&] { return current() == step.value; },
                step.field + " == " + step.value.dump() + " in the record",
                [&] {
                    const std::optional<nlohmann::json> value = current();
                    const data::UserData* userData = session.UserData();
                    return userData != nullptr && userData->Loaded()
                               ? (value ? value->dump() : std::string("no such field"))
                               : std::string("the record not loaded");
                });
            break;
        }
        case Kind::ExpectSaved: {
            std::optional<std::string> saved;
            WaitFor(
                step.withinMilliseconds,
                [&] {
                    saved = SavedField(step.field);
                    return saved == step.value.dump();
                },
                step.field + " == " + step.value.dump() + " in the save file",
                [&] { return saved.value_or("no such field"); });
            break;
        }
        case Kind::ExpectText: {
            std::vector<std::string> shown;
            const auto contains = [this, &step, &shown] {
                shown.clear();
                const views::View* view = signals.FindView(step.category, step.name);
                if (view == nullptr || !view->IsVisible()) {
                    return false;
                }
                for (const ui::Text* label : view->GameObject().GetComponentsInChildren<ui::Text>()) {
                    shown.push_back(Quoted(label->Value()));
                    if (label->Value().find(step.text) != std::string::npos) {
                        return true;
                    }
                }
                return false;
            };
            WaitFor(step.withinMilliseconds, contains,
                    "a label on view " + SignalName(step.category, step.name) + " containing " +
                        Quoted(step.text),
                    [&] {
                        const views::View* view = signals.FindView(step.category, step.name);
                        if (view == nullptr || !view->IsVisible()) {
                            return std::string(view == nullptr ? "no such view" : "the view hidden");
                        }
                        std::string labels;
                        for (const std::string& label : shown) {
                            labels += (labels.empty() ? "" : ", ") + label;
                        }
                        return labels.empty() ? std::string("no labels") : "the labels " + labels;
                    });
            break;
        }
        case Kind::ExpectBottles: {
            const auto count = [this]() -> int {
                const level::LevelManager* level = Level();
                return level == nullptr ? -1 : static_cast<int>(level->GlassInstaces().size());
            };
            WaitFor(
                step.withinMilliseconds, [&] { return count() == step.first; },
                std::to_string(step.first) + " bottles",
                [&] { return count() < 0 ? std::string("no level") : std::to_string(count()) + " bottles"; });
            break;
        }
        case Kind::ExpectPours: {
            const auto count = [this]() -> int {
                const level::LevelManager* level = Level();
                return level == nullptr ? -1 : static_cast<int>(level->History().queue.size());
            };
            WaitFor(
                step.withinMilliseconds, [&] { return count() == step.first; },
                std::to_string(step.first) + " pours to undo",
                [&] { return count() < 0 ? std::string("no level") : std::to_string(count()) + " pours"; });
            break;
        }
        case Kind::Screenshot: {
            std::error_code ignored;
            std::filesystem::remove(step.path, ignored);
            Frame(step.path.string());
            if (!std::filesystem::exists(step.path)) {
                throw StepFailed{"a screenshot written to " + step.path.string(), "none"};
            }
            break;
        }
        case Kind::Quit:
            break;
    }
}

void ScenarioRunner::Tap(const ScenarioStep& step) {
    const std::string what = "button " + SignalName(step.category, step.name, step.object);
    std::vector<views::SignalButton*> matching;
    for (views::SignalButton* button : session.Runtime().Engine().FindObjectsOfType<views::SignalButton>()) {
        if (button->Category() == step.category && button->Name() == step.name &&
            (step.object.empty() || button->GameObject().Name() == step.object)) {
            matching.push_back(button);
        }
    }
    if (matching.empty()) {
        throw StepFailed{"a visible " + what, "none"};
    }
    if (matching.size() > 1) {
        throw StepFailed{"one visible " + what,
                         std::to_string(matching.size()) + " of them (name one with #OBJECT)"};
    }
    engine::GameObject& object = matching.front()->GameObject();
    const auto* rect = object.GetComponent<ui::RectTransform>();
    const auto* button = object.GetComponent<ui::Selectable>();  // a button or a toggle
    if (rect == nullptr || button == nullptr) {
        throw StepFailed{what + " on an interface button", ObjectPath(object) + " without one"};
    }
    const auto corners = rect->WorldCorners();
    const core::Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    if (!button->IsInteractable()) {
        throw StepFailed{what + " interactable", "it not interactable"};
    }
    bool clicked = false;
    const rx::Subscription clicks = signals.ButtonSignals().Subscribe([&](const views::ButtonSignal& signal) {
        clicked = clicked || (signal.category == step.category && signal.name == step.name &&
                              signal.button.Get() == &object);
    });
    TapAt(centre, object, what);
    if (!clicked) {
        throw StepFailed{"a click of " + what, "none"};
    }
}

void ScenarioRunner::TapBottle(int index) {
    const level::LevelManager* level = Level();
    if (level == nullptr) {
        throw StepFailed{"a level on the board", "none"};
    }
    const std::vector<level::GlassUnit*>& glasses = level->GlassInstaces();
    if (static_cast<size_t>(index) >= glasses.size()) {
        throw StepFailed{"bottle " + std::to_string(index), std::to_string(glasses.size()) + " bottles"};
    }
    const level::GlassUnit& glass = *glasses[static_cast<size_t>(index)];
    const std::string what = "bottle " + std::to_string(index);
    if (!glass.Interactable()) {
        throw StepFailed{what + " interactable", "it not interactable"};
    }
    TapAt(ui::ScreenPointOf(glass.GameObject()), glass.GameObject(), what);
}

void ScenarioRunner::TapAt(core::Vec2 point, const engine::GameObject& target, const std::string& what) {
    ui::EventSystem* events = ui::EventSystem::Current();
    if (events == nullptr) {
        throw StepFailed{"an event system to tap " + what, "none"};
    }
    const engine::GameObject* hit = events->Raycast(point);
    if (!IsWithin(hit, target)) {
        throw StepFailed{what + " under the tap at " + PointText(QueuePoint(point)), Describe(hit)};
    }
    input::InputQueue& input = session.Loop().Input();
    input.Push(TouchEvent(input::InputEventKind::PointerDown, QueuePoint(point)));
    Frame();
    input.Push(TouchEvent(input::InputEventKind::PointerUp, QueuePoint(point)));
    Frame();
}

void ScenarioRunner::Type(const std::string& text) {
    std::vector<ui::TextField*> fields;
    for (ui::TextField* field : session.Runtime().Engine().FindObjectsOfType<ui::TextField>()) {
        if (field->GameObject().ActiveInHierarchy()) {
            fields.push_back(field);
        }
    }
    if (fields.size() != 1) {
        throw StepFailed{"one visible text field", std::to_string(fields.size())};
    }
    engine::GameObject& object = fields.front()->GameObject();
    const auto* rect = object.GetComponent<ui::RectTransform>();
    if (rect == nullptr) {
        throw StepFailed{"a text field on the interface", ObjectPath(object) + " without a rectangle"};
    }
    const auto corners = rect->WorldCorners();
    TapAt({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2}, object, "the text field");
    if (!fields.front()->IsFocused()) {
        throw StepFailed{"the text field taking the typing", "it not selected"};
    }
    input::InputEvent typed;
    typed.kind = input::InputEventKind::Text;
    typed.text = text;
    session.Loop().Input().Push(typed);
    Frame();
}

void ScenarioRunner::Drag(core::Vec2 from, core::Vec2 to) {
    input::InputQueue& input = session.Loop().Input();
    input.Push(TouchEvent(input::InputEventKind::PointerDown, from));
    Frame();
    for (int move = 1; move <= DragMoves; ++move) {
        const float share = static_cast<float>(move) / DragMoves;
        input.Push(TouchEvent(input::InputEventKind::PointerMove, from + (to - from) * share));
        Frame();
    }
    input.Push(TouchEvent(input::InputEventKind::PointerUp, to));
    Frame();
}

merge::MergeManager* ScenarioRunner::MergeBoard() {
    const std::vector<merge::MergeManager*> boards =
        session.Runtime().Engine().FindObjectsOfType<merge::MergeManager>();
    return boards.empty() ? nullptr : boards.front();
}

void ScenarioRunner::DragSlot(int from, int to) {
    merge::MergeManager* board = MergeBoard();
    if (board == nullptr) {
        throw StepFailed{"a merge board", "no merge board"};
    }
    const std::vector<core::Vec3> slots = board->SlotPositions();
    if (to < 0 || static_cast<size_t>(to) >= slots.size()) {
        throw StepFailed{"merge slot " + std::to_string(to), std::to_string(slots.size()) + " slots"};
    }
    const merge::MergeUnit* unit = nullptr;
    for (const merge::MergeUnit* shown : board->MergeUnits()) {
        if (shown->SaveData().positionIndex == from) {
            unit = shown;
        }
    }
    const std::string what = "the bottle on merge slot " + std::to_string(from);
    if (unit == nullptr) {
        throw StepFailed{what, "an empty slot"};
    }
    if (!unit->Draggable()) {
        throw StepFailed{what + " free to drag", "it still moving or merging"};
    }
    ui::EventSystem* events = ui::EventSystem::Current();
    const engine::Camera* camera = session.Runtime().Engine().MainCamera();
    if (events == nullptr || camera == nullptr) {
        throw StepFailed{"an event system and a main camera to drag " + what, "none"};
    }
    const core::Vec2 start = ui::ScreenPointOf(unit->GameObject());
    const engine::GameObject* hit = events->Raycast(start);
    if (!IsWithin(hit, unit->GameObject())) {
        throw StepFailed{what + " under the finger at " + PointText(QueuePoint(start)), Describe(hit)};
    }
    Drag(QueuePoint(start), QueuePoint(ui::ScreenPointOf(*camera, slots[static_cast<size_t>(to)])));
}

void ScenarioRunner::DragMerge(int level) {
    merge::MergeManager* board = MergeBoard();
    if (board == nullptr) {
        throw StepFailed{"a merge board", "no merge board"};
    }
    std::vector<int> positions;
    for (const merge::MergeUnit* unit : board->MergeUnits()) {
        if (unit->SaveData().level == level) {
            positions.push_back(unit->SaveData().positionIndex);
        }
    }
    if (positions.size() < 2) {
        throw StepFailed{"two bottles of level " + std::to_string(level) + " on the merge board",
                         std::to_string(positions.size())};
    }
    DragSlot(positions[0], positions[1]);
}

void ScenarioRunner::PlayLevel(const ScenarioStep& step) {
    const double within = step.withinMilliseconds;
    WaitFor(
        within,
        [this] {
            const level::LevelManager* level = Level();
            return level != nullptr && !level->IsLoading() && !level->GlassInstaces().empty() && Idle();
        },
        "a level on the board, idle", [] { return std::string("none, or still busy"); });
    level::LevelManager& level = *Level();
    const int completedBefore = levelsCompleted;
    const std::vector<puzzle::History::Data> line =
        WinningLine(level.InstancesToData(), level.AutocompleteSteps());
    if (line.empty()) {
        throw StepFailed{"a winning line from the board", "none"};
    }
    for (const puzzle::History::Data& pour : line) {
        const auto usable = [&level, &pour] {
            const std::vector<level::GlassUnit*>& glasses = level.GlassInstaces();
            return level.ActiveAnimationsCount().Value() == 0 &&
                   glasses.at(static_cast<size_t>(pour.fromBottleIndex))->Interactable() &&
                   glasses.at(static_cast<size_t>(pour.toBottleIndex))->Interactable();
        };
        const auto busy = [] { return std::string("the board still busy"); };
        WaitFor(within, usable, "the board ready to pour", busy);
        TapBottle(pour.fromBottleIndex);
        WaitFor(
            within, [&] { return level.SelectedGlassIndex() == pour.fromBottleIndex; },
            "bottle " + std::to_string(pour.fromBottleIndex) + " lifted",
            [&] { return "bottle " + std::to_string(level.SelectedGlassIndex()) + " lifted"; });
        TapBottle(pour.toBottleIndex);
        Frame();
    }
    WaitFor(
        within, [&] { return level.ActiveAnimationsCount().Value() == 0; }, "the last pour done",
        [] { return std::string("it still running"); });
    WaitFor(
        within, [&] { return levelsCompleted > completedBefore; }, "the level completed",
        [] { return std::string("no announcement"); });
}

void ScenarioRunner::Set(const ScenarioStep& step) {
    WaitFor(
        step.withinMilliseconds,
        [this] { return session.UserData() != nullptr && session.UserData()->Loaded(); }, "the record loaded",
        [] { return std::string("it still loading"); });
    data::UserData& userData = Record();
    nlohmann::json json = serial::ToJson(*userData.Data());
    nlohmann::json* target = RecordField(json, step.field);
    if (target == nullptr) {
        throw StepFailed{"the field " + step.field + " in the record", "none"};
    }
    *target = step.value;
    SaveData& record = *userData.Data();
    try {
        record = serial::FromJson<SaveData>(json);
    } catch (const std::exception& error) {
        throw StepFailed{step.field + " able to hold " + step.value.dump(), error.what()};
    }
    // The live properties take the new values (their listeners hear them) and the record is saved.
    userData.Coins().SetValue(record.coins);
    userData.SkinIndex().SetValue(record.gameplay->currentSkinIndex);
    userData.BackgroundIndex().SetValue(record.gameplay->currentBackgroundIndex);
    userData.Undos().SetValue(record.gameplay->stepsBack);
    userData.Hints().SetValue(record.gameplay->hintsCount);
    userData.Skips().SetValue(record.gameplay->skipsCount);
    userData.SaveDelayed();
    Frame();
}

std::optional<std::string> ScenarioRunner::SavedField(const std::string& field) {
    Record().OnApplicationPause(true);  // a pending delayed save is written now
    data::SaverBase::WaitForPendingWork();
    const std::string file =
        data::Saver<SaveData>::FullPath(data::UserData::Folder, data::UserData::FileName);
    if (!std::filesystem::exists(file)) {
        return std::nullopt;
    }
    const std::shared_ptr<SaveData> saved = data::Saver<SaveData>::Load(file);
    if (saved == nullptr) {
        return std::nullopt;
    }
    const nlohmann::json json = serial::ToJson(*saved);
    const nlohmann::json* value = RecordField(json, field);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value->dump());
}

}  // namespace brindlemoor::app
