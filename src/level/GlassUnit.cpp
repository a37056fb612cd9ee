#include "level/GlassUnit.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "kit/DebugFormat.h"
#include "level/GlassClips.h"
#include "level/GlassLiquid.h"
#include "level/ShortDecimal.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/render/AnimationPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tasks/Tasks.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TargetTweens.h"

namespace brindlemoor::level {
namespace {

constexpr double SelectSeconds = 0.25;
constexpr float PouringZ = -30;
constexpr float LiftedZ = -15;
constexpr float PourAbove = 5;
// Renderers of a pouring bottle draw over the bottles it passes.
constexpr int PouringOrderBoost = 100;
constexpr int KillerReturnMilliseconds = 500;

std::string Suffix(int layer) {
    return std::to_string(layer + 1);
}

// Whether a pour must end here: its bottle is gone or its run was cancelled. Free of the bottle,
// since after a wait the bottle may be freed memory.
bool Stopped(const engine::Handle<GlassUnit>& self, tasks::CancellationSource* cancellation) {
    return !self.IsAlive() || (cancellation != nullptr && cancellation->IsCancellationRequested());
}

bool SameColor(core::Color a, core::Color b) {
    return puzzle::ColorsEqual(a, b);
}

}  // namespace

void GlassUnit::Awake() {
    button = engine::HandleOf(GameObject().GetComponent<ui::Button>() != nullptr
                                  ? *GameObject().GetComponent<ui::Button>()
                                  : GameObject().AddComponent<ui::Button>());
    if (auto* liquid = GameObject().GetComponentInChildren<GlassLiquid>(true)) {
        spriteColor = engine::HandleOf(*liquid);
    }
    if (auto* particles = GameObject().GetComponentInChildren<render::ParticleSystem>(true)) {
        particleSys = engine::HandleOf(*particles);
        particles->Stop();
        if (auto* renderer = particles->GetComponent<render::ParticleSystemRenderer>()) {
            particleSysRenderer = engine::HandleOf(*renderer);
        }
    }
    if (engine::Transform* killer = Transform().FindChild("ParticleKiller")) {
        particleKiller = engine::HandleOf(killer->GameObject());
    }
    if (engine::Transform* mark = Transform().FindChild(HintMarkName)) {
        hintMark = engine::HandleOf(mark->GameObject());
    }
    if (!spriteColor.IsAlive()) {
        throw std::logic_error("A bottle needs a GlassLiquid below it for its layers");
    }
    Subscribe(button->OnClick(), [this](rx::Unit) { onClick.OnNext(this); });
}

render::Material& GlassUnit::LayerMaterial() const {
    GlassLiquid* liquid = spriteColor.Get();
    if (liquid == nullptr) {
        throw std::logic_error("The bottle's liquid is gone");
    }
    return liquid->Material();
}

core::Color GlassUnit::GetColor(int layer) const {
    return LayerMaterial().GetColor("color_" + Suffix(layer));
}

core::Color GlassUnit::GetEmission(int layer) const {
    return LayerMaterial().GetColor("emission_" + Suffix(layer));
}

float GlassUnit::GetColorFullness(int layer) const {
    return LayerMaterial().GetVector("Y_" + Suffix(layer)).x;
}

void GlassUnit::SetColor(int layer, core::Color value) {
    LayerMaterial().SetColor("color_" + Suffix(layer), value);
}

void GlassUnit::SetEmission(int layer, core::Color value) {
    LayerMaterial().SetColor("emission_" + Suffix(layer), value);
}

void GlassUnit::SetColorFullness(int layer, float value) {
    kit::DebugFormat::Log<GlassUnit>(this, "SetColorFullness[" + Suffix(layer) + "]=" + ShortDecimal(value));
    LayerMaterial().SetVector("Y_" + Suffix(layer), {value, 0, 0, 0});
}

std::array<float, GlassUnit::CountOfLayers> GlassUnit::ColorsFullness() const {
    std::array<float, CountOfLayers> fullness{};
    for (int i = 0; i < CountOfLayers; ++i) {
        fullness[static_cast<size_t>(i)] = GetColorFullness(i);
    }
    return fullness;
}

std::array<core::Color, GlassUnit::CountOfLayers> GlassUnit::Colors() const {
    std::array<core::Color, CountOfLayers> colors{};
    for (int i = 0; i < CountOfLayers; ++i) {
        colors[static_cast<size_t>(i)] = GetColor(i);
    }
    return colors;
}

int GlassUnit::CountOfFullLayers() const {
    int full = 0;
    for (int i = 0; i < CountOfLayers; ++i) {
        if (GetColorFullness(i) > 0) {
            ++full;
        }
    }
    return full;
}

core::Color GlassUnit::TopColor() const {
    const int full = CountOfFullLayers();
    return full == 0 ? core::Color::Black() : GetColor(full - 1);
}

core::Color GlassUnit::TopEmission() const {
    const int full = CountOfFullLayers();
    return full == 0 ? core::Color::Black() : GetEmission(full - 1);
}

std::optional<int> GlassUnit::TopEmptyLayer() const {
    for (int i = 0; i < CountOfLayers; ++i) {
        if (GetColorFullness(i) == 0) {
            return i;
        }
    }
    return std::nullopt;
}

bool GlassUnit::IsSolved() const {
    if (CountOfFullLayers() != CountOfLayers) {
        return false;
    }
    for (int i = 1; i < CountOfLayers; ++i) {
        if (!SameColor(GetColor(i), GetColor(0)) || !SameColor(GetEmission(i), GetEmission(0))) {
            return false;
        }
    }
    return true;
}

bool GlassUnit::IsDestroyed() const {
    return engine::Object::IsDestroyed() || GameObject().IsDestroyed();
}

bool GlassUnit::Interactable() const {
    const ui::Button* tap = button.Get();
    return tap != nullptr && tap->Interactable();
}

void GlassUnit::SetInteractable(bool value) {
    if (ui::Button* tap = button.Get()) {
        tap->SetInteractable(value);
    }
}

void GlassUnit::SetSelected(bool value) {
    const core::Vec3 target =
        value ? core::Vec3{originalPosition.x, originalPosition.y + LiftHeight, LiftedZ} : originalPosition;
    tweenSelecting.Kill();
    tweenSelecting = Play(tween::MoveTo(transform(), target, SelectSeconds,
                                        {.ease = value ? tween::Ease::OutBack : tween::Ease::InOutSine}));
    if (value && onSelected) {
        onSelected();
    }
}

bool GlassUnit::IsMarked() const {
    const engine::GameObject* mark = hintMark.Get();
    return mark != nullptr && mark->ActiveSelf();
}

void GlassUnit::SetMarked(bool value) {
    if (engine::GameObject* mark = hintMark.Get()) {
        mark->SetActive(value);
    }
}

std::vector<int> GlassUnit::ColorsToDrop() const {
    std::vector<int> run;
    run.reserve(CountOfLayers);
    std::optional<core::Color> reference;
    for (int i = CountOfLayers - 1; i >= 0; --i) {
        if (!reference.has_value()) {
            if (GetColorFullness(i) > 0) {
                reference = GetColor(i);
                run.push_back(i);
            }
        } else if (SameColor(GetColor(i), *reference)) {
            run.push_back(i);
        } else {
            break;
        }
    }
    return run;
}

void GlassUnit::Setup(core::Vec3 position, std::span<const puzzle::ColorUnit> colors) {
    originalPosition = position;
    transform().SetPosition(position);
    const int count = static_cast<int>(colors.size());
    for (int i = 0; i < CountOfLayers; ++i) {
        if (i < count) {
            SetColor(i, colors[static_cast<size_t>(i)].color);
            SetColorFullness(i, ColorLayerHeight);
            SetEmission(i, colors[static_cast<size_t>(i)].emission);
        } else {
            SetColorFullness(i, 0);
        }
    }
    ClearFlow();
    if (auto* player = GetComponent<render::AnimationPlayer>()) {
        player->SetSpeed(1);  // the settling wobble has no pace
    }
    if (engine::Animator* triggers = animator()) {
        triggers->SetTrigger("Layers-" + std::to_string(count));
    }
}

void GlassUnit::Resetup() {
    originalPosition = transform().Position();
}

tasks::Task<std::optional<GlassUnit::Data>> GlassUnit::DropColorTo(GlassUnit& other,
                                                                   tasks::CancellationSource* cancellation) {
    // The handles outlive either bottle, so they are what is checked after every wait.
    const engine::Handle<GlassUnit> self = engine::HandleOf(*this);
    const engine::Handle<GlassUnit> target = engine::HandleOf(other);
    if (IsDestroyed()) {
        co_return std::nullopt;
    }
    const std::vector<int> run = ColorsToDrop();
    const int length = static_cast<int>(run.size());
    if (length == 0 || length == CountOfLayers) {
        kit::DebugFormat::LogError<GlassUnit>(this, "Nothing to drop");
        Refused();
        co_return std::nullopt;
    }
    if (other.CountOfEmptyLayers() < length) {
        kit::DebugFormat::LogError<GlassUnit>(this, "Not enough empty layers for droping");
        Refused();
        co_return std::nullopt;
    }
    if (other.CountOfFullLayers() > 0 &&
        (!SameColor(other.TopColor(), TopColor()) || !SameColor(other.TopEmission(), TopEmission()))) {
        kit::DebugFormat::LogError<GlassUnit>(this, "Can't drop color on top of other color");
        Refused();
        co_return std::nullopt;
    }
    SetInteractable(false);
    other.SetInteractable(false);

    const Data record{GetColor(run[0]), GetEmission(run[0]), length, 0, 0};
    onStepStarted.OnNext(record);
    if (render::ParticleSystem* stream = particleSys.Get()) {
        stream->SetStartColor(record.color);
    }
    if (render::ParticleSystemRenderer* streamRenderer = particleSysRenderer.Get()) {
        streamRenderer->Material().SetColor(render::ParticleSystemRenderer::EmissionProperty,
                                            record.emission);
    }
    // The steps of this pour keep the timing it started with. Not const: g++ 12 with the sanitizers
    // reads a const local of class type in a coroutine frame as it was at the start of the frame.
    PourTiming timing = pourTiming;
    const double moveSeconds = timing.MoveSeconds(length);
    const core::Vec3 otherAt = other.transform().Position();
    if (timing.Travels()) {
        if (engine::GameObject* killer = particleKiller.Get()) {
            killer->Transform().SetParent(nullptr, true);
            killer->Transform().SetPosition({transform().Position().x, otherAt.y, 0});
            killer->Transform().SetLocalEulerAngles({});
        }
        const bool mirrored = otherAt.x < 0;
        SetClipTrigger(
            "Drop-" + std::to_string(run[0] + 1) + "-" + std::to_string(length) + (mirrored ? "-R" : ""),
            length);
        SetPouringOrder(true);
        Play(tween::MoveTo(transform(), {otherAt.x, otherAt.y + PourAbove, originalPosition.z + PouringZ},
                           moveSeconds, {.ease = tween::Ease::InOutQuad}));
        Play(tween::MoveTo(other.transform(), {otherAt.x, otherAt.y, PouringZ}, moveSeconds,
                           {.ease = tween::Ease::InOutQuad}));
        Run(RunStream(timing, length));
    } else {
        SetClipTrigger("Remove-" + std::to_string(run[0] + 1) + "-" + std::to_string(length), length);
    }
    if (Stopped(self, cancellation)) {
        co_return std::nullopt;
    }
    // The fill belongs to the target, so it completes even when this bottle goes meanwhile; this
    // pour waits the same time, which ends in the same tick.
    other.SetPourTiming(timing);
    other.Run(other.ReceiveColor(record.color, record.emission, length));
    co_await tasks::Delay(timing.FlowMilliseconds(length));
    if (Stopped(self, cancellation)) {
        co_return std::nullopt;
    }
    if (timing.Travels()) {
        auto back =
            Play(tween::MoveTo(transform(), originalPosition, moveSeconds, {.ease = tween::Ease::InOutQuad}));
        co_await back;
        if (Stopped(self, cancellation)) {
            co_return std::nullopt;
        }
        SetPouringOrder(false);
    }
    if (onReturned) {
        onReturned();
    }
    SetInteractable(true);
    if (GlassUnit* receiver = target.Get()) {
        if (timing.Travels()) {
            const core::Vec3 at = receiver->transform().Position();
            Play(tween::MoveTo(receiver->transform(), {at.x, at.y, 0}, moveSeconds,
                               {.ease = tween::Ease::InOutQuad}));
        }
        receiver->SetInteractable(true);
    }
    if (cancellation != nullptr && cancellation->IsCancellationRequested()) {
        co_return std::nullopt;
    }
    for (int index : run) {
        SetColorFullness(index, 0);
    }
    ClearFlow();
    onStepCompleted.OnNext(record);
    if (timing.Travels()) {
        Run(ReattachKiller());
    }
    kit::DebugFormat::Log<GlassUnit>(this, "DropColor completed");
    co_return record;
}

tasks::Task<> GlassUnit::ReceiveColor(core::Color color, core::Color emission, int layersAmount) {
    const engine::Handle<GlassUnit> self = engine::HandleOf(*this);
    const std::optional<int> empty = TopEmptyLayer();
    if (!empty.has_value() || *empty + layersAmount > CountOfLayers) {
        throw std::logic_error("Receive needs " + std::to_string(layersAmount) + " empty layers");
    }
    const int first = *empty;
    kit::DebugFormat::Log<GlassUnit>(this,
                                     "Receive-" + std::to_string(first) + "-" + std::to_string(layersAmount));
    for (int k = 0; k < layersAmount; ++k) {
        SetColor(first + k, color);
        SetEmission(first + k, emission);
    }
    SetClipTrigger("Receive-" + std::to_string(first + 1) + "-" + std::to_string(layersAmount), layersAmount);
    co_await tasks::Delay(pourTiming.FlowMilliseconds(layersAmount));
    if (!self.IsAlive()) {
        co_return;
    }
    for (int k = 0; k < layersAmount; ++k) {
        SetColorFullness(first + k, ColorLayerHeight);
    }
    ClearFlow();
    if (IsSolved() && onSolved) {
        onSolved();
    }
}

tasks::Task<> GlassUnit::RemoveColor(int layersAmount) {
    const engine::Handle<GlassUnit> self = engine::HandleOf(*this);
    const int full = CountOfFullLayers();
    const std::string text = "Remove-" + std::to_string(full) + "-" + std::to_string(layersAmount);
    kit::DebugFormat::Log<GlassUnit>(this, text);
    SetClipTrigger(text, layersAmount);
    co_await tasks::Delay(pourTiming.FlowMilliseconds(layersAmount));
    if (!self.IsAlive()) {
        co_return;
    }
    for (int k = 0; k < layersAmount; ++k) {
        SetColorFullness(full - 1 - k, 0);
    }
    ClearFlow();
}

void GlassUnit::Refused() {
    if (onRefused) {
        onRefused();
    }
    if (!pourTiming.Travels()) {
        return;  // reduced motion: the sound tells it
    }
    // A wiggle about the bottle's foot: it turns, so it leaves the lift's and the pour's moves alone.
    constexpr float Degrees = 7;
    constexpr double Step = ShakeSeconds / 4;
    tweenShaking.Kill();
    transform().SetLocalEulerAngles({0, 0, 0});
    tween::Sequence shake;
    shake.Append(tween::LocalRotateTo(transform(), {0, 0, Degrees}, Step, {.ease = tween::Ease::OutQuad}))
        .Append(tween::LocalRotateTo(transform(), {0, 0, -Degrees}, Step, {.ease = tween::Ease::InOutQuad}))
        .Append(
            tween::LocalRotateTo(transform(), {0, 0, Degrees / 2}, Step, {.ease = tween::Ease::InOutQuad}))
        .Append(tween::LocalRotateTo(transform(), {0, 0, 0}, Step, {.ease = tween::Ease::InQuad}));
    tweenShaking = Play(std::move(shake));
}

void GlassUnit::Unsolve() {
    if (onUnsolve) {
        onUnsolve();
    }
}

bool GlassUnit::IsStreaming() const {
    const render::ParticleSystem* stream = particleSys.Get();
    return stream != nullptr && stream->IsPlaying();
}

void GlassUnit::Update() {
    render::ParticleSystem* stream = particleSys.Get();
    engine::GameObject* killer = particleKiller.Get();
    if (stream == nullptr || killer == nullptr || !stream->IsPlaying()) {
        return;
    }
    // Droplets live until they fall to the killer's height: d = v t + g t^2 / 2, solved for t.
    const float drop = std::max(0.1f, stream->Transform().Position().y - killer->Transform().Position().y);
    const float speed = stream->Speed();
    const float gravity = stream->Gravity();
    const float seconds = gravity > 0 ? (-speed + std::sqrt(speed * speed + 2 * gravity * drop)) / gravity
                                      : drop / std::max(speed, 0.1f);
    stream->SetLifetime(seconds);
}

void GlassUnit::SetPouringOrder(bool pouring) {
    const int change = pouring ? PouringOrderBoost : -PouringOrderBoost;
    for (render::SpriteRenderer* sprite :
         GameObject().GetComponentsInChildren<render::SpriteRenderer>(true)) {
        sprite->SetSortingOrder(sprite->SortingOrder() + change);
    }
    // The stream keeps its place behind every bottle, so it sinks into the one it fills; the
    // shadow stays on the shelf.
    if (engine::Transform* shadow = Transform().FindChild("Shadow")) {
        shadow->GameObject().SetActive(!pouring);
    }
}

void GlassUnit::SetClipTrigger(const std::string& trigger, int layers) {
    if (auto* player = GetComponent<render::AnimationPlayer>()) {
        player->SetSpeed(pourTiming.ClipSpeed(layers));
    }
    if (engine::Animator* triggers = animator()) {
        triggers->SetTrigger(trigger);
    }
}

tasks::Task<> GlassUnit::RunStream(PourTiming timing, int layers) {
    // The stream runs from when the bottle is tilted beside the target until the target is full.
    const int beside = static_cast<int>(timing.MoveSeconds(layers) * 1000);
    co_await tasks::Delay(beside);
    if (render::ParticleSystem* stream = particleSys.Get()) {
        stream->Play();
    }
    co_await tasks::Delay(timing.FlowMilliseconds(layers) - beside);
    if (render::ParticleSystem* stream = particleSys.Get()) {
        stream->Stop();
    }
}

tasks::Task<> GlassUnit::ReattachKiller() {
    co_await tasks::NextFrame();
    co_await tasks::Delay(KillerReturnMilliseconds);
    if (engine::GameObject* killer = particleKiller.Get()) {
        killer->Transform().SetParent(&transform(), true);
    }
}

void GlassUnit::ClearFlow() {
    LayerMaterial().SetVector(GlassLiquid::FlowProperty, {});
}

}  // namespace brindlemoor::level
