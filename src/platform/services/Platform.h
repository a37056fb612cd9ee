#pragma once

#include <memory>

#include "platform/services/Assets.h"
#include "platform/services/Clipboard.h"
#include "platform/services/Device.h"
#include "platform/services/Links.h"
#include "platform/services/Random.h"

namespace brindlemoor::services {

// One set of services; an empty member means "keep the current one" where a set is installed.
struct PlatformServices {
    std::shared_ptr<services::Assets> assets = nullptr;
    std::shared_ptr<services::Device> device = nullptr;
    std::shared_ptr<services::Random> random = nullptr;
    std::shared_ptr<services::Links> links = nullptr;
    std::shared_ptr<services::Clipboard> clipboard = nullptr;
};

// The process's current services. The defaults are made on first use: FileAssets over
// DefaultAssetsDirectory(), SystemDevice(), DefaultRandom(), SdlLinks(), SdlClipboard(). Reading them is
// thread-safe; a reference stays valid while the set it came from is current (a ScopedPlatform
// must outlive the work that uses its services).
class Platform {
public:
    static services::Assets& Assets();
    static services::Device& Device();
    static services::Random& Random();
    static services::Links& Links();
    static services::Clipboard& Clipboard();

    // The whole current set (each member filled).
    static PlatformServices Current();
};

// Installs services for its lifetime (members left empty keep the ones below it). Scopes stack:
// the latest wins, and ending one takes away only its own services, in whatever order they end.
class ScopedPlatform {
public:
    explicit ScopedPlatform(PlatformServices replacement);
    ~ScopedPlatform();
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;
};

}  // namespace brindlemoor::services
