#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kit/BaseScenelet.h"
#include "level/GlassLiquid.h"
#include "level/PourTiming.h"
#include "platform/core/Math.h"
#include "platform/engine/Handle.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/rx/Subject.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Button.h"
#include "puzzle/ColorUnit.h"
#include "puzzle/History.h"

namespace brindlemoor::level {

// One bottle on the board. Its four layers live only in the material of its liquid renderer
// ("color_{n}", "emission_{n}", "Y_{n}", n = 1 to 4); every query reads them back from there. It
// lifts and lowers itself when selected and plays the pour into another bottle; the level
// controller decides which pours to make and keeps the history.
//
// Expects on its object an Animator (the triggers), a ui::Button (the taps) and, below it, a
// GlassLiquid, a ParticleSystem with its renderer (the stream) and a child "ParticleKiller".
class GlassUnit : public kit::BaseScenelet {
public:
    static constexpr int CountOfLayers = 4;
    static constexpr float ColorLayerHeight = 2.0f;
    static constexpr float LiftHeight = 2.5f;
    // The child shown while a hint names the bottle (optional).
    static constexpr const char* HintMarkName = "HintMark";
    // A refused pour wiggles the bottle this long, besides its sound.
    static constexpr double ShakeSeconds = 0.32;

    using Data = puzzle::History::Data;

    rx::Observable<GlassUnit*> OnClick() const { return onClick.AsObservable(); }
    rx::Observable<Data> OnStepStarted() const { return onStepStarted.AsObservable(); }
    rx::Observable<Data> OnStepCompleted() const { return onStepCompleted.AsObservable(); }

    // Hooks for sounds and sparkles; any may be empty. onRefused: a pour this bottle refused.
    std::function<void()> onUnsolve;
    std::function<void()> onSolved;
    std::function<void()> onSelected;
    std::function<void()> onReturned;
    std::function<void()> onRefused;

    core::Color GetColor(int layer) const;
    core::Color GetEmission(int layer) const;
    float GetColorFullness(int layer) const;
    void SetColor(int layer, core::Color value);
    void SetEmission(int layer, core::Color value);
    void SetColorFullness(int layer, float value);

    std::array<float, CountOfLayers> ColorsFullness() const;
    std::array<core::Color, CountOfLayers> Colors() const;
    int CountOfFullLayers() const;
    int CountOfEmptyLayers() const { return CountOfLayers - CountOfFullLayers(); }
    core::Color TopColor() const;
    core::Color TopEmission() const;
    std::optional<int> TopEmptyLayer() const;
    bool IsSolved() const;
    bool IsDestroyed() const;

    bool Interactable() const;
    void SetInteractable(bool value);
    // Lifts (true) or lowers (false) the bottle from wherever it is.
    void SetSelected(bool value);
    // Marks the bottle as one a hint names (its HintMark child shows).
    bool IsMarked() const;
    void SetMarked(bool value);
    // Whether the short wiggle of a refused pour is playing.
    bool IsShaking() const { return tweenShaking.IsActive(); }

    // How long its pours, fills and emptyings take from the next one on (designed unless set). Without
    // travel (reduced motion) a pour neither moves nor tilts the bottles nor streams, its source's
    // liquid falls in place (its "Remove" clip) while the target's rises, and a refused pour does
    // not wiggle.
    const PourTiming& GetPourTiming() const { return pourTiming; }
    void SetPourTiming(PourTiming value) { pourTiming = value; }

    core::Vec3 OriginalPosition() const { return originalPosition; }
    // The layers a pour would move, from the top down: the top run of one colour.
    std::vector<int> ColorsToDrop() const;

    void Setup(core::Vec3 position, std::span<const puzzle::ColorUnit> colors);
    // The bottle's resting place becomes where it is now (after the board was laid out again).
    void Resetup();
    // Pours the top run into `other`; none when refused, cancelled or destroyed on the way.
    tasks::Task<std::optional<Data>> DropColorTo(GlassUnit& other,
                                                 tasks::CancellationSource* cancellation = nullptr);
    tasks::Task<> ReceiveColor(core::Color color, core::Color emission, int layersAmount);
    tasks::Task<> RemoveColor(int layersAmount);
    void Unsolve();

    // Whether a pour's stream is running from this bottle.
    bool IsStreaming() const;
    GlassLiquid* Liquid() const { return spriteColor.Get(); }
    engine::GameObject* ParticleKiller() const { return particleKiller.Get(); }

    void Awake() override;
    void Update() override;

private:
    render::Material& LayerMaterial() const;
    void SetPouringOrder(bool pouring);
    // Sets a clip's trigger, its clips playing at the speed of the pour of `layers`.
    void SetClipTrigger(const std::string& trigger, int layers);
    tasks::Task<> RunStream(PourTiming timing, int layers);
    tasks::Task<> ReattachKiller();
    void ClearFlow();
    void Refused();

    rx::Subject<Data> onStepStarted;
    rx::Subject<Data> onStepCompleted;
    rx::Subject<GlassUnit*> onClick;
    engine::Handle<ui::Button> button;
    engine::Handle<GlassLiquid> spriteColor;
    engine::Handle<render::ParticleSystem> particleSys;
    engine::Handle<render::ParticleSystemRenderer> particleSysRenderer;
    engine::Handle<engine::GameObject> particleKiller;
    engine::Handle<engine::GameObject> hintMark;
    core::Vec3 originalPosition;
    PourTiming pourTiming = PourTiming::Designed();
    tween::TweenHandle tweenSelecting;
    tween::TweenHandle tweenShaking;
};

}  // namespace brindlemoor::level
