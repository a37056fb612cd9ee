#include "app/DemoBoard.h"

#include <cmath>
#include <string>
#include <utility>

#include "kit/DebugFormat.h"
#include "level/ArtShapes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TargetTweens.h"
#include "platform/ui/WorldPoints.h"

namespace brindlemoor::app {
namespace {

constexpr float CellPixels = DemoBoard::CellSize * DemoBoard::PixelsPerUnit;
// Each kind is larger and warmer than the one before.
constexpr std::array<core::Color, DemoBoard::Kinds> KindColors{
    {{0.45f, 0.80f, 0.95f, 1}, {0.55f, 0.90f, 0.55f, 1}, {0.98f, 0.80f, 0.35f, 1}, {0.95f, 0.45f, 0.55f, 1}}};
constexpr std::array<float, DemoBoard::Kinds> KindDiameters{50, 64, 78, 92};
// The first items: {slot, kind}.
constexpr std::array<std::pair<int, int>, 9> FirstItems{
    {{0, 0}, {1, 0}, {2, 1}, {5, 0}, {6, 1}, {8, 2}, {9, 2}, {12, 0}, {15, 3}}};

std::string ItemSprite(int kind) {
    return "board/item_" + std::to_string(kind);
}

}  // namespace

DemoBoardItem::DemoBoardItem(engine::Handle<DemoBoard> itemBoard, int itemSlot, int itemKind)
    : board(itemBoard), slot(itemSlot), kind(itemKind) {}

void DemoBoardItem::SetKind(int value) {
    kind = value;
    if (auto* sprite = GetComponent<render::SpriteRenderer>()) {
        sprite->SetSpriteName(ItemSprite(kind));
    }
    if (auto* collider = GetComponent<physics2d::CircleCollider2D>()) {
        collider->SetRadius(KindDiameters[static_cast<size_t>(kind)] / DemoBoard::PixelsPerUnit / 2);
    }
}

void DemoBoardItem::MoveTo(int target) {
    slot = target;
    glide.Kill();
    glide = Play(tween::MoveTo(transform(), DemoBoard::SlotCentre(slot), 0.15));
}

void DemoBoardItem::OnBeginDrag(ui::PointerEventData& event) {
    glide.Kill();
    // The press position: the item stays where the finger took it.
    grab = transform().Position() - ui::PointerToWorld(GameObject().Engine(), event.position);
    GetComponent<render::SortingGroup>()->SetSortingOrder(DraggedOrder);
}

void DemoBoardItem::OnDrag(ui::PointerEventData& event) {
    transform().SetPosition(ui::PointerToWorld(GameObject().Engine(), event.position) + grab);
}

void DemoBoardItem::OnEndDrag(ui::PointerEventData& event) {
    GetComponent<render::SortingGroup>()->SetSortingOrder(RestingOrder);
    if (DemoBoard* itemBoard = board.Get()) {
        itemBoard->Drop(*this, ui::PointerToWorld(GameObject().Engine(), event.position));
    }
}

void DemoBoard::RegisterSprites(render::SpriteLibrary& sprites) {
    const core::Vec2 cell{CellPixels, CellPixels};
    sprites.Register("board/slot", {cell,
                                    {level::RoundedRectShape(cell * 0.5f, cell - core::Vec2{10, 10}, 18,
                                                             {1, 1, 1, 0.10f}, {1, 1, 1, 0.04f})},
                                    DemoBoard::PixelsPerUnit});
    for (int kind = 0; kind < Kinds; ++kind) {
        const float diameter = KindDiameters[static_cast<size_t>(kind)];
        const core::Color color = KindColors[static_cast<size_t>(kind)];
        render::Shape body = level::RoundedRectShape(cell * 0.5f, {diameter, diameter}, diameter / 2, color,
                                                     color * 0.7f + core::Color{0, 0, 0, 0.3f});
        body.kind = render::ShapeKind::Ellipse;
        body.outlineWidth = 3;
        body.outlineColor = {1, 1, 1, 0.8f};
        body.shadowBlur = 8;
        body.shadowOffset = {0, 5};
        body.shadowColor = {0, 0, 0, 0.4f};
        sprites.Register(ItemSprite(kind), {cell, {body}, DemoBoard::PixelsPerUnit});
    }
}

void DemoBoard::Build(engine::Scene& scene) {
    engine::GameObject& object = scene.CreateObject("Board");
    object.Transform().SetPosition(Centre);
    auto& board = object.AddComponent<DemoBoard>();
    for (int slot = 0; slot < SlotCount; ++slot) {
        engine::GameObject& cell = object.AddChild("Slot " + std::to_string(slot));
        cell.Transform().SetPosition(SlotCentre(slot));
        auto& sprite = cell.AddComponent<render::SpriteRenderer>();
        sprite.SetSpriteName("board/slot");
    }
    for (const auto& [slot, kind] : FirstItems) {
        board.AddItem(slot, kind);
    }
}

core::Vec3 DemoBoard::SlotCentre(int slot) {
    const float column = static_cast<float>(slot % Columns);
    const float row = static_cast<float>(slot / Columns);
    return {Centre.x + (column - (Columns - 1) / 2.0f) * CellSize,
            Centre.y - (row - (Rows - 1) / 2.0f) * CellSize, 0};
}

int DemoBoard::SlotAt(core::Vec3 world) {
    const float column = std::floor((world.x - Centre.x) / CellSize + Columns / 2.0f);
    const float row = std::floor((Centre.y - world.y) / CellSize + Rows / 2.0f);
    if (column < 0 || column >= Columns || row < 0 || row >= Rows) {
        return -1;
    }
    return static_cast<int>(row) * Columns + static_cast<int>(column);
}

DemoBoardItem* DemoBoard::ItemAt(int slot) const {
    return items[static_cast<size_t>(slot)].Get();
}

DemoBoardItem& DemoBoard::AddItem(int slot, int kind) {
    engine::GameObject& object = GameObject().AddChild("Item");
    object.Transform().SetPosition(SlotCentre(slot));
    object.AddComponent<render::SpriteRenderer>();
    object.AddComponent<physics2d::CircleCollider2D>();
    object.AddComponent<render::SortingGroup>().SetSortingOrder(DemoBoardItem::RestingOrder);
    auto& item = object.AddComponent<DemoBoardItem>(engine::HandleOf(*this), slot, kind);
    items[static_cast<size_t>(slot)] = engine::HandleOf(item);
    return item;
}

void DemoBoard::Drop(DemoBoardItem& item, core::Vec3 point) {
    const int from = item.Slot();
    const int target = SlotAt(point);
    DemoBoardItem* there = target < 0 ? nullptr : ItemAt(target);
    if (target < 0 || there == &item) {
        item.MoveTo(from);
    } else if (there == nullptr) {
        items[static_cast<size_t>(target)] = engine::HandleOf(item);
        items[static_cast<size_t>(from)] = {};
        item.MoveTo(target);
    } else if (there->Kind() == item.Kind() && item.Kind() + 1 < Kinds) {
        items[static_cast<size_t>(from)] = {};
        there->SetKind(item.Kind() + 1);
        kit::DebugFormat::Log<DemoBoard>(
            this, "merged into kind " + std::to_string(there->Kind()) + " at slot " + std::to_string(target));
        item.GameObject().Destroy();  // inside its own end-drag event
    } else {
        item.MoveTo(from);
    }
}

}  // namespace brindlemoor::app
