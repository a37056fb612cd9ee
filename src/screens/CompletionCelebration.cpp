/*
 * Throws a burst of sparks from each filled bottle when the level-completed view shows. A view
 * signal leads to Celebrate, which adds one child object per burst and starts EndBurst for it;
 * EndBurst stops the sparks and later removes the child. The subscription lives from OnEnable to
 * OnDisable.
 */
#include "screens/CompletionCelebration.h"

#include "level/GlassUnit.h"
#include "level/LevelManager.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/SortingLayer.h"
#include "platform/tasks/Tasks.h"
#include "platform/views/Signals.h"

namespace brindlemoor::screens {

void CompletionCelebration::Inject(di::Resolver& resolver) {
    levelManager = &resolver.Resolve<level::LevelManager>();
    signals = &resolver.Resolve<views::Signals>();
}

void CompletionCelebration::OnEnable() {
    listening.Add(signals->ViewSignals().Subscribe(
        [this](const views::ViewSignal& signal) {
            // Other views and the hiding of this one send signals here too, so category, name and
            // command all have to match.
            if (signal.category == "Screen" && signal.name == "GameCompleted" &&
                views::IsShowing(signal.command)) {
                Celebrate();
            }
        },
        {}, kit::DebugFormat::ContextName(this)));
}

int CompletionCelebration::BurstCount() const {
    // Counts the children, which works because Celebrate adds one per burst and EndBurst destroys
    // it. Any other child added to this object would be counted as a burst.
    return GameObject().Transform().ChildCount();
}

void CompletionCelebration::Celebrate() {
    if (signals->ReducedMotion()) {
        return;  // no sparks flying about; the chime still plays
    }
    for (const level::GlassUnit* glass : levelManager->GlassInstaces()) {
        if (glass->GetColorFullness(0) <= 0) {
            continue;  // an empty bottle has nothing to throw
        }
        engine::GameObject& burst = GameObject().AddChild("Burst");
        const core::Vec3 at = glass->Transform().Position();
        burst.Transform().SetPosition({at.x, at.y, -2});
        auto& sparks = burst.AddComponent<render::ParticleSystem>();
        const core::Color color = glass->GetColor(0);
        // A little lighter than the liquid, so the sparks shine over the dimmed screen.
        sparks.SetStartColor({0.7f * color.r + 0.3f, 0.7f * color.g + 0.3f, 0.7f * color.b + 0.3f, 1});
        sparks.SetRate(260);
        sparks.SetLifetime(static_cast<float>(SparkLifetimeSeconds));
        sparks.SetStartSize(0.9f);
        sparks.SetSpeed(12);
        sparks.SetDirection(90);
        sparks.SetSpread(320);
        sparks.SetWidth(1.5f);
        sparks.SetGravity(14);
        auto& renderer = burst.AddComponent<render::ParticleSystemRenderer>();
        renderer.SetSpriteName("glass_droplet");
        renderer.SetSortingLayer(render::SortingLayer::Default + 1);
        // Passes a handle and not a reference, because the burst may be destroyed during either
        // wait; EndBurst looks it up again after each.
        Run(EndBurst(engine::HandleOf(burst)));
    }
}

tasks::Task<> CompletionCelebration::EndBurst(engine::Handle<engine::GameObject> burst) {
    co_await tasks::Delay(static_cast<int>(BurstSeconds * 1000));
    if (engine::GameObject* object = burst.Get()) {
        object->GetComponent<render::ParticleSystem>()->Stop();  // the sparks in the air fall on
    }
    // Waits one full spark lifetime after the stop, so the last sparks are gone before their
    // object is. The object lives about 180 + 1100 = 1280 milliseconds.
    co_await tasks::Delay(static_cast<int>(SparkLifetimeSeconds * 1000));
    if (engine::GameObject* object = burst.Get()) {
        object->Destroy();
    }
}

}  // namespace brindlemoor::screens
