/*
 * Moves the bottles on screen to a target board with one shared tween. MoveBoardTo first compares
 * each bottle's layers with its target and keeps a BottleChange for those that differ; the tween
 * then passes its progress to ShowProgress, which sets fullness and colours from that record
 * alone. A last call at progress 1 settles the end state.
 */
#include "level/RewindMovement.h"

#include <algorithm>
#include <memory>

#include "platform/engine/Handle.h"
#include "platform/tasks/Tasks.h"
#include "platform/tween/Tween.h"

namespace brindlemoor::level {
namespace {

// One bottle's way from the liquid it holds to the liquid it will hold.
struct BottleChange {
    // A handle, because the bottle may be destroyed while the movement waits; each use checks it
    // again.
    engine::Handle<GlassUnit> glass;
    std::vector<puzzle::ColorUnit> from;
    std::vector<puzzle::ColorUnit> to;
    size_t kept = 0;  // bottom layers both share
};

// Reads from the bottom up and stops at the first empty layer, so the size of the result is the
// height of the liquid.
std::vector<puzzle::ColorUnit> LayersOf(const GlassUnit& glass) {
    std::vector<puzzle::ColorUnit> layers;
    for (int i = 0; i < GlassUnit::CountOfLayers && glass.GetColorFullness(i) > 0; ++i) {
        layers.push_back({glass.GetColor(i), glass.GetEmission(i)});
    }
    return layers;
}

std::vector<puzzle::ColorUnit> LayersOf(const puzzle::ModelBottle& bottle) {
    std::vector<puzzle::ColorUnit> layers;
    for (const puzzle::ColorDataUnit& layer : bottle) {
        if (layer.amount <= 0) {
            break;
        }
        layers.push_back(layer.color);
    }
    return layers;
}

// The liquid `progress` (0 to 1) of the way: draining until half way, rising after.
void ShowProgress(GlassUnit& glass, const BottleChange& change, float progress) {
    // Callers pass the liquid's height above this layer's floor, in layers; the clamp makes it
    // full below the surface, empty above it and partial where the surface lies.
    const auto fill = [&](size_t layer, float amount) {
        glass.SetColorFullness(static_cast<int>(layer),
                               std::clamp(amount, 0.0f, 1.0f) * GlassUnit::ColorLayerHeight);
    };
    if (progress < 0.5f) {
        const float drained = static_cast<float>(change.from.size() - change.kept) * progress * 2;
        for (size_t layer = change.kept; layer < change.from.size(); ++layer) {
            // With 3 layers, 1 of them kept, progress 0.25 drains 1 layer: the top one gets 3 - 1
            // - 2 = 0 and the middle one 3 - 1 - 1 = 1, still full.
            fill(layer, static_cast<float>(change.from.size()) - drained - static_cast<float>(layer));
        }
        return;
    }
    // Starts at 0 at half way, so the layers above the shared ones are empty when they take their
    // new colours.
    const float risen = static_cast<float>(change.to.size() - change.kept) * (progress - 0.5f) * 2;
    for (size_t layer = change.kept; layer < GlassUnit::CountOfLayers; ++layer) {
        if (layer < change.to.size()) {
            glass.SetColor(static_cast<int>(layer), change.to[layer].color);
            glass.SetEmission(static_cast<int>(layer), change.to[layer].emission);
            fill(layer, static_cast<float>(change.kept) + risen - static_cast<float>(layer));
        } else {
            // Frames need not land on the half way point, so old layers above the target's height
            // are emptied here too.
            fill(layer, 0);
        }
    }
}

}  // namespace

tasks::Task<> MoveBoardTo(const std::vector<GlassUnit*>& glasses, const puzzle::ModelBoard& target) {
    std::vector<BottleChange> changes;
    for (size_t i = 0; i < glasses.size() && i < target.size(); ++i) {
        // The pointers must not be null. Both parameters are read only before the wait below;
        // after it the coroutine works from `changes`.
        BottleChange change{engine::HandleOf(*glasses[i]), LayersOf(*glasses[i]), LayersOf(target[i])};
        while (change.kept < change.from.size() && change.kept < change.to.size() &&
               change.from[change.kept] == change.to[change.kept]) {
            ++change.kept;
        }
        // A bottle that already matches is left out, and so keeps its solved state.
        if (change.kept == change.from.size() && change.kept == change.to.size()) {
            continue;
        }
        if (glasses[i]->IsSolved()) {
            glasses[i]->Unsolve();
        }
        changes.push_back(std::move(change));
    }
    if (changes.empty()) {
        co_return;
    }
    const auto progress = std::make_shared<float>(0.0f);
    // One of the changing bottles plays the tween for all of them; the early return above
    // guarantees that there is one.
    GlassUnit& player = *changes.front().glass.Get();
    // The setter holds its own copy of the changes and shares the progress, so it doesn't depend
    // on this coroutine's frame.
    player.Play(tween::Tween::To<float>([progress] { return *progress; },
                                        [progress, changes](float value) {
                                            *progress = value;
                                            for (const BottleChange& change : changes) {
                                                if (GlassUnit* glass = change.glass.Get()) {
                                                    ShowProgress(*glass, change, value);
                                                }
                                            }
                                        },
                                        1.0f, RewindMilliseconds / 1000.0, {.ease = tween::Ease::InOutQuad}));
    co_await tasks::Delay(RewindMilliseconds);
    // The delay and the tween run separately, so the end state is set here whatever frame the
    // tween reached.
    for (const BottleChange& change : changes) {
        if (GlassUnit* glass = change.glass.Get()) {
            ShowProgress(*glass, change, 1.0f);
        }
    }
}

}  // namespace brindlemoor::level
