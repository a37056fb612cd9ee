#include "platform/host/DrawRecorder.h"

#include <algorithm>

namespace brindlemoor::host {
namespace {

bool SameVertex(const render::Vertex& a, const render::Vertex& b) {
    return a.position == b.position && a.color == b.color && a.uv == b.uv;
}

}  // namespace

void DrawRecorder::Restart() {
    calls.clear();
    vertices.clear();
    indices.clear();
}

void DrawRecorder::Replay() const {
    for (const Call& call : calls) {
        switch (call.kind) {
            case Kind::Target:
                device->SetTarget(call.texture);
                break;
            case Kind::Clear:
                device->Clear(call.color);
                break;
            case Kind::Triangles:
                device->DrawTriangles(std::span(vertices).subspan(call.firstVertex, call.vertexCount),
                                      std::span(indices).subspan(call.firstIndex, call.indexCount),
                                      call.texture, call.blend, call.clip);
                break;
        }
    }
}

bool DrawRecorder::SameDrawing(const DrawRecorder& other) const {
    return calls == other.calls && indices == other.indices &&
           std::equal(vertices.begin(), vertices.end(), other.vertices.begin(), other.vertices.end(),
                      SameVertex);
}

render::TextureId DrawRecorder::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) {
    return device->CreateTexture(width, height, rgba);
}

render::TextureId DrawRecorder::CreateTarget(int width, int height) {
    return device->CreateTarget(width, height);
}

void DrawRecorder::DestroyTexture(render::TextureId texture) {
    device->DestroyTexture(texture);
}

core::Vec2 DrawRecorder::TextureSize(render::TextureId texture) const {
    return device->TextureSize(texture);
}

void DrawRecorder::SetTarget(render::TextureId target) {
    calls.push_back(Call{.kind = Kind::Target, .texture = target});
}

std::vector<std::uint8_t> DrawRecorder::ReadPixels() {
    return device->ReadPixels();  // the real device's pixels: what is only recorded is not there yet
}

void DrawRecorder::Clear(core::Color color) {
    calls.push_back(Call{.kind = Kind::Clear, .color = color});
}

void DrawRecorder::DrawTriangles(std::span<const render::Vertex> triangleVertices,
                                 std::span<const int> triangleIndices, render::TextureId texture,
                                 render::BlendMode blend, const std::optional<render::Rect>& clip) {
    calls.push_back(Call{.kind = Kind::Triangles,
                         .texture = texture,
                         .blend = blend,
                         .clip = clip,
                         .firstVertex = vertices.size(),
                         .vertexCount = triangleVertices.size(),
                         .firstIndex = indices.size(),
                         .indexCount = triangleIndices.size()});
    vertices.insert(vertices.end(), triangleVertices.begin(), triangleVertices.end());
    indices.insert(indices.end(), triangleIndices.begin(), triangleIndices.end());
}

}  // namespace brindlemoor::host
