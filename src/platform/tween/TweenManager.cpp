#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/tween/PlayingTween.h"
#include "platform/tween/Tween.h"

namespace brindlemoor::tween {

TweenManager::TweenManager(const core::FrameTime& clock_) : clock(clock_) {}

TweenManager::~TweenManager() {
    // Emptied before the tweens are freed: a callback's captures may kill tweens as they go.
    const auto lastPlaying = std::move(playing);
    const auto lastPlayed = std::move(played);
    playing.clear();
    played.clear();
}

TweenHandle TweenManager::Play(Tween tween) {
    auto entry = std::make_shared<detail::PlayingTween>(tween.Take(), *this, clock.frameCount);
    (updating ? played : playing).push_back(entry);
    return TweenHandle(entry);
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
        Advance(tween, tween.node->Settings().unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    }
    updating = false;
    RemoveFinished();
}

void TweenManager::Advance(detail::PlayingTween& tween, double delta) {
    try {
        tween.node->Advance(delta, tween);
    } catch (const std::exception& error) {
        log::Error(std::string("A tween callback failed and its tween was killed: ") + error.what());
        tween.killed = true;
    } catch (...) {
        log::Error("A tween callback failed and its tween was killed");
        tween.killed = true;
    }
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
        removeAgain = true;  // an onKill killed another tween
        return;
    }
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
            if (const auto& onKill = tween->node->Settings().onKill) {
                try {
                    onKill();
                } catch (const std::exception& error) {
                    log::Error(std::string("A tween's onKill failed: ") + error.what());
                }
            }
        }
    } while (removeAgain);
    removing = false;
}

}  // namespace brindlemoor::tween
