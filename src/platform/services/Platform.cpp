#include "platform/services/Platform.h"

#include <mutex>
#include <vector>

namespace brindlemoor::services {
namespace {

// The installed scopes, oldest first; the current set is the defaults overlaid by each in turn, so
// a scope that ends out of order still takes away only its own services.
struct Layer {
    const ScopedPlatform* owner;
    PlatformServices replacement;
};

std::mutex currentMutex;
PlatformServices defaults;
std::vector<Layer> layers;
PlatformServices current;

void Overlay(PlatformServices& base, const PlatformServices& top) {
    if (top.assets) {
        base.assets = top.assets;
    }
    if (top.device) {
        base.device = top.device;
    }
    if (top.random) {
        base.random = top.random;
    }
    if (top.links) {
        base.links = top.links;
    }
    if (top.clipboard) {
        base.clipboard = top.clipboard;
    }
}

// The caller holds currentMutex. The defaults are made on first use.
void RecomposeLocked() {
    if (!defaults.assets) {
        defaults = PlatformServices{
            .assets = std::make_shared<FileAssets>(DefaultAssetsDirectory()),
            .device = std::make_shared<SystemDevice>(),
            .random = std::make_shared<DefaultRandom>(),
            .links = std::make_shared<SdlLinks>(),
            .clipboard = std::make_shared<SdlClipboard>(),
        };
    }
    current = defaults;
    for (const Layer& layer : layers) {
        Overlay(current, layer.replacement);
    }
}

}  // namespace

services::Assets& Platform::Assets() {
    return *Current().assets;
}
services::Device& Platform::Device() {
    return *Current().device;
}
services::Random& Platform::Random() {
    return *Current().random;
}
services::Links& Platform::Links() {
    return *Current().links;
}
services::Clipboard& Platform::Clipboard() {
    return *Current().clipboard;
}

PlatformServices Platform::Current() {
    std::lock_guard lock(currentMutex);
    if (!current.assets) {
        RecomposeLocked();
    }
    return current;
}

ScopedPlatform::ScopedPlatform(PlatformServices replacement) {
    std::lock_guard lock(currentMutex);
    layers.push_back({this, std::move(replacement)});
    RecomposeLocked();
}

ScopedPlatform::~ScopedPlatform() {
    std::lock_guard lock(currentMutex);
    std::erase_if(layers, [this](const Layer& layer) { return layer.owner == this; });
    RecomposeLocked();
}

}  // namespace brindlemoor::services
