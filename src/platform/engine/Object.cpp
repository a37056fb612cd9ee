#include "platform/engine/Object.h"

#include <vector>

namespace brindlemoor::engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Slot 0 is never handed out, so a zero index can never match a live object either.
struct SlotTable {
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint32_t> freeSlots;

    ObjectId Acquire(Object* object) {
        std::uint32_t index;
        if (freeSlots.empty()) {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back(Slot{});
        } else {
            index = freeSlots.back();
            freeSlots.pop_back();
        }
        slots[index].object = object;
        return ObjectId{index, slots[index].generation};
    }

    void Release(ObjectId id) {
        Slot& slot = slots[id.index];
        slot.object = nullptr;
        // Generation 0 means null, so the counter skips it when it wraps.
        slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
        freeSlots.push_back(id.index);
    }

    Object* Find(ObjectId id) const {
        if (id.IsNull() || id.index >= slots.size()) {
            return nullptr;
        }
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() : id(Table().Acquire(this)) {}

Object::~Object() {
    MarkDestroyed();
}

void Object::MarkDestroyed() {
    if (!destroyed) {
        destroyed = true;
        Table().Release(id);
    }
}

Object* Object::Find(ObjectId objectId) {
    return Table().Find(objectId);
}

}  // namespace brindlemoor::engine
