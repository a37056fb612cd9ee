#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/ResumeHold.h"
#include "platform/log/Log.h"
#include "platform/tween/PlayingTween.h"
#include "platform/tween/Tween.h"

namespace brindlemoor::tween {
namespace {

// Logs a failed callback; `what` says which one.
void LogFailure(const std::string& what) {
    try {
        throw;
    } catch (const std::exception& error) {
        log::Error(what + ": " + error.what());
    } catch (...) {
        log::Error(what + " with an error that is not a std::exception");
    }
}

}  // namespace

TweenManager::TweenManager(const core::FrameTime& clock_) : clock(clock_) {}

TweenManager::~TweenManager() {
    // Emptied before the tweens are freed: a callback's captures may kill tweens as they go.
    const auto lastPlaying = std::move(playing);
    const auto lastPlayed = std::move(played);
    playing.clear();
    played.clear();
}

TweenHandle TweenManager::PlayUnowned(Tween tween) {
    auto entry = std::make_shared<detail::PlayingTween>(tween.Take(), *this, clock.frameCount);
    (updating ? played : playing).push_back(entry);
    return TweenHandle(entry, entry->outcome);
}

TweenHandle TweenManager::Play(Tween tween, core::AsyncScope& scope) {
    TweenHandle handle = PlayUnowned(std::move(tween));
    const std::shared_ptr<detail::PlayingTween> entry = handle.tween.lock();
    entry->scope = &scope;
    // Zero when the scope has already ended: the tween was killed at once.
    entry->scopeKey = scope.Add([this, weak = handle.tween] {
        if (const auto alive = weak.lock()) {
            KillForScope(*alive);
        }
    });
    return handle;
}

void TweenManager::Update(const core::FrameTime& time) {
    if (updating) {
        log::Error("TweenManager::Update was called from a tween callback; ignored");
        return;
    }
    updating = true;
    // `playing` does not change during the loop: tweens played meanwhile wait in `played`.
    for (std::size_t i = 0; i < playing.size(); ++i) {
        detail::PlayingTween& tween = *playing[i];
        if (tween.Stopped() || tween.playedOnFrame == time.frameCount) {
            continue;
        }
        if (!tween.paused) {
            Advance(tween, tween.node->Settings().unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
        }
    }
    updating = false;
    RemoveFinished();
}

void TweenManager::Advance(detail::PlayingTween& tween, double delta) {
    tween.advancing = true;
    try {
        tween.node->Advance(delta, tween);
        // Complete() from one of its own callbacks: played to the end once they have returned.
        if (std::exchange(tween.completeRequested, false) && !tween.Stopped()) {
            Finish(tween);
        }
    } catch (...) {
        LogFailure("A tween callback failed and its tween was killed");
        tween.killed = true;
    }
    tween.advancing = false;
}

void TweenManager::Finish(detail::PlayingTween& tween) {
    TweenSettings& settings = tween.node->Settings();
    if (settings.loops == -1) {
        settings.loops = tween.node->CompletedLoops() + 1;  // an endless loop ends with this lap
    }
    tween.node->Advance(std::numeric_limits<double>::infinity(), tween);
}

void TweenManager::Complete(detail::PlayingTween& tween) {
    if (tween.advancing) {
        tween.completeRequested = true;
        return;
    }
    tween.advancing = true;
    try {
        Finish(tween);
    } catch (...) {
        LogFailure("A tween callback failed and its tween was killed");
        tween.killed = true;
    }
    tween.advancing = false;
    RemoveFinished();
}

void TweenManager::KillForScope(detail::PlayingTween& tween) {
    tween.scope = nullptr;  // the scope is ending and forgets the tween itself
    // Inside an update the tween is removed only when the update ends, after its owner is gone.
    tween.ownerGone = updating;
    tween.killed = true;
    RemoveFinished();
}

int TweenManager::Kill(const TweenId& id) {
    int killed = 0;
    if (!id.IsSet()) {
        return killed;
    }
    for (auto* list : {&playing, &played}) {
        for (const auto& tween : *list) {
            if (!tween->Stopped() && tween->node->Settings().id == id) {
                tween->killed = true;
                ++killed;
            }
        }
    }
    RemoveFinished();
    return killed;
}

void TweenManager::KillAll() {
    for (auto* list : {&playing, &played}) {
        for (const auto& tween : *list) {
            tween->killed = true;
        }
    }
    RemoveFinished();
}

int TweenManager::ActiveCount() const {
    const auto active = [](const auto& tween) { return !tween->Stopped(); };
    return static_cast<int>(std::count_if(playing.begin(), playing.end(), active) +
                            std::count_if(played.begin(), played.end(), active));
}

void TweenManager::RemoveFinished() {
    if (updating) {
        return;  // the update removes them when it ends
    }
    if (removing) {
        removeAgain = true;  // a callback of a removed tween stopped another
        return;
    }
    struct Removing {
        bool& flag;
        ~Removing() { flag = false; }  // also when a resumed task or a callback throws
    } removal{removing};
    removing = true;
    do {
        removeAgain = false;
        std::vector<std::shared_ptr<detail::PlayingTween>> finished;
        const auto split = std::stable_partition(playing.begin(), playing.end(),
                                                 [](const auto& tween) { return !tween->Stopped(); });
        finished.assign(std::make_move_iterator(split), std::make_move_iterator(playing.end()));
        playing.erase(split, playing.end());
        for (auto& tween : played) {
            (tween->Stopped() ? finished : playing).push_back(std::move(tween));
        }
        played.clear();
        for (const auto& tween : finished) {
            Retire(*tween);
        }
    } while (removeAgain);
}

void TweenManager::Retire(detail::PlayingTween& tween) {
    detail::TweenOutcome& outcome = *tween.outcome;
    outcome.ended = true;
    outcome.completed = !tween.killed && tween.node->IsComplete();
    if (tween.scope != nullptr) {
        std::exchange(tween.scope, nullptr)->Remove(tween.scopeKey);
    }
    std::vector<std::function<void()>> onKills;
    if (!tween.ownerGone) {
        tween.node->CollectOnKill(onKills);
    }
    for (const auto& onKill : onKills) {
        try {
            onKill();
        } catch (...) {
            LogFailure("A tween's onKill failed");
        }
    }
    // Resumed where onKill runs, so a motion chained after this one starts in the same frame (unless
    // frames are being killed: then once they are gone, if the waiter lives).
    for (std::coroutine_handle<> waiter : std::exchange(outcome.waiters, {})) {
        core::ResumeHold::Resume(waiter);
    }
}

TweenManager* TweenManager::Current() {
    return core::ThreadCurrent<TweenManager>::Get();
}

TweenManager& TweenManager::RequireCurrent(const char* whatNeedsIt) {
    TweenManager* current = Current();
    if (current == nullptr) {
        throw std::logic_error(std::string(whatNeedsIt) +
                               " needs a current TweenManager on this thread; make one current with "
                               "TweenManager::ScopedCurrent");
    }
    return *current;
}

}  // namespace brindlemoor::tween
