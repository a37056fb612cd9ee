#include "platform/host/NullGraphicsDevice.h"

#include <stdexcept>

namespace brindlemoor::host {

render::TextureId NullGraphicsDevice::CreateTexture(int width, int height,
                                                    std::span<const std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        throw std::invalid_argument("A texture needs a positive size and four bytes a pixel");
    }
    return CreateTarget(width, height);
}

render::TextureId NullGraphicsDevice::CreateTarget(int width, int height) {
    const render::TextureId id{nextTexture++};
    sizes[id.value] = {static_cast<float>(width), static_cast<float>(height)};
    return id;
}

void NullGraphicsDevice::DestroyTexture(render::TextureId texture) {
    sizes.erase(texture.value);
}

core::Vec2 NullGraphicsDevice::TextureSize(render::TextureId texture) const {
    auto found = sizes.find(texture.value);
    return found != sizes.end() ? found->second : core::Vec2{};
}

void NullGraphicsDevice::SetTarget(render::TextureId value) {
    target = value;
}

std::vector<std::uint8_t> NullGraphicsDevice::ReadPixels() {
    const core::Vec2 size = target.IsNull() ? core::Vec2{} : TextureSize(target);
    return std::vector<std::uint8_t>(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4, 0);
}

void NullGraphicsDevice::Clear(core::Color) {}

void NullGraphicsDevice::DrawTriangles(std::span<const render::Vertex>, std::span<const int> indices,
                                       render::TextureId, render::BlendMode,
                                       const std::optional<render::Rect>&) {
    ++drawCalls;
    triangles += static_cast<long>(indices.size() / 3);
}

}  // namespace brindlemoor::host
