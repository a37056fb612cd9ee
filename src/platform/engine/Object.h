#pragma once

#include <cstdint>

namespace brindlemoor::engine {

// The id of a scene object or component: a slot index and the slot's generation, packed so that zero
// is null. Destroying the target bumps the slot's generation, so old ids stop matching at once.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

// The common base of everything in a scene that handles can point at. The slot table behind the ids
// is shared by the whole process and used from the main thread only.
class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id; }
    // True from the moment destruction is requested, although the memory lives to the end of the frame.
    bool IsDestroyed() const { return destroyed; }

    // The live object behind an id, or nullptr once it was destroyed (or marked for destruction).
    static Object* Find(ObjectId id);

protected:
    Object();

    // Releases the id; every handle reports destroyed from here on. Called once by the engine.
    void MarkDestroyed();

private:
    friend class World;

    ObjectId id;
    bool destroyed = false;
};

}  // namespace brindlemoor::engine
