#include "platform/render/RenderList.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/render/DrawEmitter.h"
#include "platform/render/Drawable.h"
#include "platform/render/SortingGroup.h"

namespace brindlemoor::render {
namespace {

// The engines' lists; there are only ever a few engines (one in the game, one per test world).
std::vector<std::pair<const engine::Engine*, RenderList*>>& Lists() {
    static std::vector<std::pair<const engine::Engine*, RenderList*>> lists;
    return lists;
}

bool DrawsBefore(const auto& a, const auto& b) {
    if constexpr (requires { a.behindWorld; }) {
        if (a.behindWorld != b.behindWorld) {
            return a.behindWorld;
        }
    }
    if (a.key != b.key) {
        return a.key < b.key;
    }
    if constexpr (requires { a.depth; }) {
        if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
    }
    return a.sequence < b.sequence;
}

bool EntryDrawsBefore(const auto& a, const auto& b) {
    if (DrawsBefore(a.outer, b.outer)) {
        return true;
    }
    return !DrawsBefore(b.outer, a.outer) && DrawsBefore(a.own, b.own);
}

}  // namespace

RenderList::RenderList(engine::Engine& owner) {
    if (For(owner) != nullptr) {
        throw std::logic_error("The engine has a render list already");
    }
    Lists().emplace_back(&owner, this);
    // Drawables enabled before the list existed did not find it: take them in once.
    for (SortingGroup* group : owner.FindObjectsOfType<SortingGroup>()) {
        if (group->IsActiveAndEnabled()) {
            JoinGroup(*group);
        }
    }
    for (Drawable* drawable : owner.FindObjectsOfType<Drawable>()) {
        if (drawable->DrawingComponent().IsActiveAndEnabled()) {
            Add(*drawable);
        }
    }
}

RenderList::~RenderList() {
    std::erase_if(Lists(), [this](const auto& entry) { return entry.second == this; });
}

RenderList* RenderList::For(const engine::Engine& engine) {
    for (const auto& [owner, list] : Lists()) {
        if (owner == &engine) {
            return list;
        }
    }
    return nullptr;
}

void RenderList::Add(Drawable& drawable) {
    const bool known = std::any_of(drawables.begin(), drawables.end(),
                                   [&](const Entry& entry) { return entry.drawable == &drawable; });
    if (!known) {
        Entry entry{&drawable, {}, {{}, 0, nextSequence++}};
        Locate(entry);
        drawables.push_back(entry);
        SortDrawables();
    }
}

void RenderList::JoinGroup(SortingGroup& group) {
    group.sequence = nextSequence++;
    ++enabledGroups;
}

void RenderList::LeaveGroup() {
    enabledGroups = std::max(0, enabledGroups - 1);
}

void RenderList::Locate(Entry& entry) const {
    const engine::Component& component = entry.drawable->DrawingComponent();
    entry.own.key = entry.drawable->DrawKey();
    entry.own.depth = component.Transform().Position().z;
    entry.outer = entry.own;
    // Most frames have no group at all, and then nothing is looked up.
    if (enabledGroups > 0) {
        if (const SortingGroup* group = SortingGroup::Of(component.GameObject())) {
            entry.outer = {group->Key(), group->Transform().Position().z, group->sequence};
        }
    }
}

void RenderList::Remove(Drawable& drawable) {
    std::erase_if(drawables, [&](const Entry& entry) { return entry.drawable == &drawable; });
}

void RenderList::Submit(const ScreenItem& item) {
    PendingScreenItem pending{item.behindWorld,
                              item.key,
                              nextSequence++,
                              item.texture,
                              item.blend,
                              item.clip,
                              static_cast<int>(screenVertices.size()),
                              static_cast<int>(item.vertices.size()),
                              static_cast<int>(screenIndices.size()),
                              static_cast<int>(item.indices.size())};
    screenVertices.insert(screenVertices.end(), item.vertices.begin(), item.vertices.end());
    screenIndices.insert(screenIndices.end(), item.indices.begin(), item.indices.end());
    screenItems.push_back(pending);
}

BuildHookId RenderList::AddBuildHook(std::function<void(RenderList&)> hook) {
    const BuildHookId id{nextHookId++};
    buildHooks.push_back({id, std::move(hook)});
    return id;
}

void RenderList::RemoveBuildHook(BuildHookId id) {
    for (BuildHook& hook : buildHooks) {
        if (hook.id.value == id.value) {
            hook.removed = true;
        }
    }
}

void RenderList::RunBuildHooks() {
    // By index: a hook may add another, which first runs at the next Build.
    const size_t count = buildHooks.size();
    for (size_t i = 0; i < count; ++i) {
        if (!buildHooks[i].removed) {
            auto run = buildHooks[i].run;  // a copy, so that adding hooks cannot move it from under us
            run(*this);
        }
    }
    std::erase_if(buildHooks, [](const BuildHook& hook) { return hook.removed; });
}

void RenderList::SortDrawables() {
    // Orders change rarely, so the list is usually sorted already and this is one pass.
    if (!std::is_sorted(drawables.begin(), drawables.end(), EntryDrawsBefore<Entry, Entry>)) {
        std::stable_sort(drawables.begin(), drawables.end(), EntryDrawsBefore<Entry, Entry>);
    }
}

void RenderList::Build(const engine::Camera* camera, core::Vec2 screenSize) {
    RunBuildHooks();
    batches.clear();
    vertices.clear();
    indices.clear();
    std::stable_sort(screenItems.begin(), screenItems.end(),
                     DrawsBefore<PendingScreenItem, PendingScreenItem>);
    AppendScreenItems(true);

    if (camera != nullptr) {
        for (Entry& entry : drawables) {
            Locate(entry);
        }
        SortDrawables();
        const CameraView view = CameraView::Of(*camera, screenSize);
        DrawEmitter emitter(*this, view, sprites);
        for (const Entry& entry : drawables) {
            // Destroyed this frame: it leaves the list at the end of the frame, but is not drawn now.
            if (!entry.drawable->DrawingComponent().IsDestroyed()) {
                entry.drawable->Emit(emitter);
            }
        }
    }

    AppendScreenItems(false);
    screenItems.clear();
    screenVertices.clear();
    screenIndices.clear();
}

void RenderList::AppendScreenItems(bool behindWorld) {
    // Sorted already: those behind the world lead.
    for (const PendingScreenItem& item : screenItems) {
        if (item.behindWorld != behindWorld) {
            continue;
        }
        Append(std::span(screenVertices)
                   .subspan(static_cast<size_t>(item.firstVertex), static_cast<size_t>(item.vertexCount)),
               std::span(screenIndices)
                   .subspan(static_cast<size_t>(item.firstIndex), static_cast<size_t>(item.indexCount)),
               item.texture, item.blend, item.clip);
    }
}

void RenderList::Append(std::span<const Vertex> screen, std::span<const int> localIndices, TextureId texture,
                        BlendMode blend, const std::optional<Rect>& clip) {
    if (screen.empty() || localIndices.empty()) {
        return;
    }
    const bool joins = !batches.empty() && batches.back().texture == texture &&
                       batches.back().blend == blend && batches.back().clip == clip;
    if (!joins) {
        batches.push_back({texture, blend, clip, static_cast<int>(vertices.size()), 0,
                           static_cast<int>(indices.size()), 0});
    }
    DrawBatch& batch = batches.back();
    const int base = static_cast<int>(vertices.size()) - batch.firstVertex;
    vertices.insert(vertices.end(), screen.begin(), screen.end());
    for (int index : localIndices) {
        indices.push_back(base + index);
    }
    batch.vertexCount += static_cast<int>(screen.size());
    batch.indexCount += static_cast<int>(localIndices.size());
}

void RenderList::Draw(GraphicsDevice& device) const {
    for (const DrawBatch& batch : batches) {
        device.DrawTriangles(std::span(vertices).subspan(static_cast<size_t>(batch.firstVertex),
                                                         static_cast<size_t>(batch.vertexCount)),
                             std::span(indices).subspan(static_cast<size_t>(batch.firstIndex),
                                                        static_cast<size_t>(batch.indexCount)),
                             batch.texture, batch.blend, batch.clip);
    }
}

std::vector<const Drawable*> RenderList::DrawOrder() const {
    std::vector<const Drawable*> order;
    order.reserve(drawables.size());
    for (const Entry& entry : drawables) {
        order.push_back(entry.drawable);
    }
    return order;
}

}  // namespace brindlemoor::render
