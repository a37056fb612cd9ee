#include "level/GlassClips.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "level/GlassLiquid.h"

namespace brindlemoor::level {
namespace {

constexpr float MoveSeconds = 0.5f;  // the pour's glide beside the target, and the way back
constexpr const char* Body = "Body";
constexpr const char* Liquid = "Body/Liquid";
// Where the neck's top stays during a pour: this far above the bottle's origin, which glides to 5
// above the target's, so the mouth is 1.5 over the target's own.
constexpr float NeckAboveOrigin = 1.5f;

float Seconds(int milliseconds) {
    return static_cast<float>(milliseconds) / 1000;
}

render::AnimationTrack Track(std::string target, render::AnimatedProperty property, std::string name = {}) {
    return {std::move(target), property, std::move(name), {}};
}

// The body's offset that puts the neck's top over the origin's x, at NeckAboveOrigin, when the body
// is turned by `degrees` (counter-clockwise positive).
render::Vector4 BodyOffset(const GlassSkin& skin, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float neck = skin.NeckTop();
    return {neck * std::sin(radians), NeckAboveOrigin - neck * std::cos(radians), 0, 0};
}

}  // namespace

float PourStartTilt(int fullLayers) {
    return 50.0f + static_cast<float>(4 - fullLayers) * 7.0f;
}

float PourEndTilt(int fullLayers, int run) {
    return std::min(88.0f, PourStartTilt(fullLayers) + 8.0f + static_cast<float>(run) * 4.0f);
}

render::AnimationClip DropClip(const GlassSkin& skin, int fullLayers, int run, bool mirrored) {
    const float flowEnd = Seconds(FlowMilliseconds(run));
    const float end = flowEnd + MoveSeconds;
    // Towards a target on the right the bottle turns clockwise; mirrored, counter-clockwise.
    const float sign = mirrored ? 1.0f : -1.0f;
    const float startTilt = sign * PourStartTilt(fullLayers);
    const float endTilt = sign * PourEndTilt(fullLayers, run);

    render::AnimationTrack tilt = Track(Body, render::AnimatedProperty::LocalEulerAngles);
    tilt.keys = {{0, {}}, {MoveSeconds, {0, 0, startTilt, 0}}, {flowEnd, {0, 0, endTilt, 0}}, {end, {}}};
    render::AnimationTrack beside = Track(Body, render::AnimatedProperty::LocalPosition);
    beside.keys = {
        {0, {}}, {MoveSeconds, BodyOffset(skin, startTilt)}, {flowEnd, BodyOffset(skin, endTilt)}, {end, {}}};
    render::AnimationTrack drain =
        Track(Liquid, render::AnimatedProperty::MaterialVector, GlassLiquid::FlowProperty);
    // The liquid stays drained once the clip ends; the bottle clears the flow when it empties the
    // layers for good.
    drain.keys = {{0, {}}, {MoveSeconds, {}}, {flowEnd, {static_cast<float>(run), 0, 0, 0}}};
    std::string name =
        "Drop-" + std::to_string(fullLayers) + "-" + std::to_string(run) + (mirrored ? "-R" : "");
    return {std::move(name), {tilt, beside, drain}, false};
}

render::AnimationClip ReceiveClip(int first, int count) {
    render::AnimationTrack rise =
        Track(Liquid, render::AnimatedProperty::MaterialVector, GlassLiquid::FlowProperty);
    rise.keys = {
        {0, {}}, {MoveSeconds, {}}, {Seconds(FlowMilliseconds(count)), {0, static_cast<float>(count), 0, 0}}};
    return {"Receive-" + std::to_string(first) + "-" + std::to_string(count), {rise}, false};
}

render::AnimationClip RemoveClip(int full, int count) {
    render::AnimationTrack fall =
        Track(Liquid, render::AnimatedProperty::MaterialVector, GlassLiquid::FlowProperty);
    fall.keys = {
        {0, {}}, {MoveSeconds, {}}, {Seconds(FlowMilliseconds(count)), {static_cast<float>(count), 0, 0, 0}}};
    return {"Remove-" + std::to_string(full) + "-" + std::to_string(count), {fall}, false};
}

render::AnimationClip LayersClip(int count) {
    render::AnimationTrack wobble = Track(Body, render::AnimatedProperty::LocalScale);
    wobble.keys = {{0, {1, 1, 1, 0}},
                   {0.12f, {1.04f, 0.96f, 1, 0}},
                   {0.26f, {0.98f, 1.02f, 1, 0}},
                   {0.4f, {1, 1, 1, 0}}};
    return {"Layers-" + std::to_string(count), {wobble}, false};
}

void AddGlassClips(render::AnimationPlayer& player, const GlassSkin& skin) {
    for (int count = 0; count <= 4; ++count) {
        player.AddClip("Layers-" + std::to_string(count), LayersClip(count));
    }
    for (int full = 1; full <= 4; ++full) {
        for (int run = 1; run <= std::min(full, 3); ++run) {
            for (bool mirrored : {false, true}) {
                render::AnimationClip clip = DropClip(skin, full, run, mirrored);
                const std::string trigger = clip.name;
                player.AddClip(trigger, std::move(clip));
            }
        }
        for (int count = 1; count <= full; ++count) {
            player.AddClip("Remove-" + std::to_string(full) + "-" + std::to_string(count),
                           RemoveClip(full, count));
        }
    }
    for (int first = 1; first <= 4; ++first) {
        for (int count = 1; first + count - 1 <= 4; ++count) {
            player.AddClip("Receive-" + std::to_string(first) + "-" + std::to_string(count),
                           ReceiveClip(first, count));
        }
    }
}

}  // namespace brindlemoor::level
