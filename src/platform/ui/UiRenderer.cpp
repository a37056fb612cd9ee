#include "platform/ui/UiRenderer.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"

namespace brindlemoor::ui {

UiRenderer::UiRenderer(engine::Engine& frameEngine, render::RenderList& renderList,
                       DrawResources drawResources)
    : engine(frameEngine), renders(renderList), resources(drawResources) {
    hook = renders.AddBuildHook([this](render::RenderList& list) { Submit(list); });
}

UiRenderer::~UiRenderer() {
    renders.RemoveBuildHook(hook);
}

void UiRenderer::Submit(render::RenderList& list) {
    // One count over all canvases: a later canvas of the same sorting order is drawn over the whole
    // of an earlier one, not between its items.
    int order = 0;
    for (const Canvas* canvas : Canvas::InDrawOrder(engine)) {
        for (const Graphic* graphic : canvas->GraphicsInDrawOrder()) {
            const render::TextureId texture = graphic->Build(mesh, resources);
            if (mesh.indices.empty()) {
                continue;
            }
            const engine::Affine toWorld = graphic->Transform().LocalToWorld();
            vertices.clear();
            for (const UiVertex& vertex : mesh.vertices) {
                const core::Vec3 world = toWorld.TransformPoint({vertex.position.x, vertex.position.y, 0});
                vertices.push_back({canvas->WorldToScreen({world.x, world.y}), vertex.color, vertex.uv});
            }
            std::optional<render::Rect> clip;
            if (const auto mask = RectMask::ClipOf(graphic->GameObject())) {
                const core::Vec2 topLeft = canvas->WorldToScreen({mask->x, mask->YMax()});
                clip = render::Rect{topLeft.x, topLeft.y, mask->width, mask->height};
            }
            list.Submit({vertices, mesh.indices, texture, render::BlendMode::Alpha, clip,
                         render::SortKey{canvas->SortingOrder(), order++}, canvas->BehindWorld()});
        }
    }
}

}  // namespace brindlemoor::ui
