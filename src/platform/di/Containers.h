#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/di/Container.h"
#include "platform/engine/Engine.h"

namespace brindlemoor::di {

// The project-wide container and one container per scene, set up as each scene is activated:
//  1. the scene's installers run, in scene order (roots in order, each tree depth first);
//  2. every Injectable component of the scene, active or not, receives Inject;
//  3. the engine then wakes the scene (Awake, OnEnable), and Start follows at the next start phase.
// A missing binding fails that scene's load with a logged error that names the type and component.
// Scenes made with CreateScene get an (empty) container too. Create this before any scene is
// loaded or created: scenes that exist already get the project container.
// From then on every component added to an object of a loaded scene, by AddComponent or a
// template, is injected from its scene's container before it wakes; a missing binding throws
// from AddComponent or Instantiate. An object that moves to another scene is injected again from
// that scene's container, and survivors of scene loads (DontDestroyOnLoad) from the project
// container, so no field keeps what a scene's container owned after that scene is gone.
// It must not outlive the engine, and destroying it destroys every object of the engine, since
// their injected fields would otherwise outlive what they point at.
class Containers {
public:
    explicit Containers(engine::Engine& engine);
    ~Containers();
    Containers(const Containers&) = delete;
    Containers& operator=(const Containers&) = delete;

    Container& Project() { return project; }
    // The container of a scene that has been set up, or nullptr.
    Container* ForScene(const engine::Scene& scene);

private:
    void SetUp(engine::Scene& scene);
    void Inject(engine::Component& component, engine::Scene& scene);

    engine::Engine& engine;
    Container project;
    std::map<std::uint64_t, std::unique_ptr<Container>> sceneContainers;
};

}  // namespace brindlemoor::di
