#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/tween/TweenNode.h"

namespace brindlemoor::tween::detail {

// A stretch of a sequence where nothing moves; with an onStart callback it is a callback at a
// point in time.
class IntervalTween final : public TweenNode {
public:
    IntervalTween(double duration, TweenSettings settings);

protected:
    double LapDuration() const override { return duration; }
    void Seek(double, const StopCheck&) override {}

private:
    double duration;
};

// Tweens placed on a timeline, each at its own start time. A lap lasts until the last of them ends.
class SequenceTween final : public TweenNode {
public:
    explicit SequenceTween(TweenSettings settings_) : TweenNode(std::move(settings_)) {}

    // `item` must have a fixed duration and a counted loop (checked by the Sequence builder).
    void Insert(double at, std::unique_ptr<TweenNode> item);
    double Duration() const { return duration; }
    double LastStart() const { return lastStart; }

    bool TargetsAlive() const override;
    void CollectOnKill(std::vector<std::function<void()>>& onKills) const override;

protected:
    double LapDuration() const override { return duration; }
    // Plays the items up to `time`, stopping at every moment something in them starts or ends a
    // lap, so that callbacks fire in time order (those of one moment in the order the items were
    // added).
    void Seek(double time, const StopCheck& check) override;
    void RewindLap() override;
    double InnerMomentAfter(double time) const override;

private:
    struct Item {
        double start;
        double end;
        std::unique_ptr<TweenNode> tween;
        bool touched = false;  // played at least once in this lap
    };

    std::vector<Item> items;
    double duration = 0;
    double lastStart = 0;
    double playhead = 0;  // how far the items have been played in this lap
};

}  // namespace brindlemoor::tween::detail
