#include "platform/services/Platform.h"

#include <mutex>

namespace brindlemoor::services {
namespace {

std::mutex currentMutex;
PlatformServices current;

PlatformServices Defaults() {
    return PlatformServices{
        .assets = std::make_shared<FileAssets>(DefaultAssetsDirectory()),
        .device = std::make_shared<SystemDevice>(),
        .random = std::make_shared<DefaultRandom>(),
        .links = std::make_shared<SdlLinks>(),
    };
}

// The current set, made from the defaults on first use. The caller holds currentMutex.
PlatformServices& CurrentLocked() {
    if (!current.assets) {
        current = Defaults();
    }
    return current;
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

PlatformServices Platform::Current() {
    std::lock_guard lock(currentMutex);
    return CurrentLocked();
}

ScopedPlatform::ScopedPlatform(PlatformServices replacement) {
    std::lock_guard lock(currentMutex);
    previous = CurrentLocked();
    PlatformServices next = previous;
    if (replacement.assets) {
        next.assets = std::move(replacement.assets);
    }
    if (replacement.device) {
        next.device = std::move(replacement.device);
    }
    if (replacement.random) {
        next.random = std::move(replacement.random);
    }
    if (replacement.links) {
        next.links = std::move(replacement.links);
    }
    current = std::move(next);
}

ScopedPlatform::~ScopedPlatform() {
    std::lock_guard lock(currentMutex);
    current = std::move(previous);
}

}  // namespace brindlemoor::services
