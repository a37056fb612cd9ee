#include "platform/render/SpriteLibrary.h"

#include "platform/log/Log.h"
#include "platform/render/ShapeCache.h"

namespace brindlemoor::render {

SpriteLibrary::SpriteLibrary(ShapeCache& shapeCache) : shapes(shapeCache) {}

void SpriteLibrary::Register(const std::string& name, SpriteArt art) {
    arts.insert_or_assign(name, Entry{std::move(art), {}, false});
}

const SpriteImage* SpriteLibrary::Find(const std::string& name) {
    auto found = arts.find(name);
    if (found == arts.end()) {
        if (reportedMissing.insert(name).second) {
            log::Error("No sprite named '" + name + "'");
        }
        return nullptr;
    }
    Entry& entry = found->second;
    if (!entry.drawn) {
        entry.image = {shapes.Get(entry.art.size, entry.art.shapes), entry.art.size, entry.art.pixelsPerUnit};
        entry.drawn = true;
    }
    return &entry.image;
}

std::vector<std::string> SpriteLibrary::Undrawn() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : arts) {
        if (!entry.drawn) {
            names.push_back(name);
        }
    }
    return names;
}

}  // namespace brindlemoor::render
