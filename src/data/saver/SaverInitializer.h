#pragma once

#include <memory>
#include <mutex>

#include "data/saver/SaverConfig.h"

namespace brindlemoor::data {

// Holds the saver's settings for the process, loaded on first use from the asset
// "KestrelSaver Settings" through the current services::Platform::Assets().
class SaverInitializer {
public:
    // The settings; loads them on the first call. Fails with "KestrelSaver config was not found"
    // when there is no such asset, and with the asset's own error when it is not valid. The caller
    // shares ownership, so a Reset() meanwhile never pulls the settings from under it.
    static std::shared_ptr<const SaverConfig> Config();
    static SaverConfig LoadOrCreateConfig();

    // Forgets the loaded settings so the next Config() reads the asset again; for tests and tools
    // that install other assets.
    static void Reset();

private:
    static std::mutex mutex;
    static std::shared_ptr<const SaverConfig> _config;
};

}  // namespace brindlemoor::data
