#pragma once

#include <vector>

#include "platform/render/DrawTypes.h"
#include "platform/render/RenderList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiMesh.h"

namespace brindlemoor::engine {
class Engine;
}

namespace brindlemoor::ui {

// Draws the engine's canvases: each frame, when the render list is built, every graphic of every
// canvas becomes one screen item, in drawing order (canvases by sorting order, then hierarchy
// order), clipped by the masks above it. Lives as long as the render list it draws into.
class UiRenderer {
public:
    UiRenderer(engine::Engine& engine, render::RenderList& renders, DrawResources resources);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Submits the canvases' items now; the render list does this at every Build.
    void Submit(render::RenderList& renders);

private:
    engine::Engine& engine;
    render::RenderList& renders;
    DrawResources resources;
    render::BuildHookId hook;
    UiMesh mesh;  // reused, so a frame allocates nothing once warm
    std::vector<render::Vertex> vertices;
};

}  // namespace brindlemoor::ui
