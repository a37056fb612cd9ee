#include "data/saver/SaverInitializer.h"

#include <stdexcept>

#include "platform/services/Platform.h"

namespace brindlemoor::data {

std::mutex SaverInitializer::mutex;
std::shared_ptr<const SaverConfig> SaverInitializer::_config;

std::shared_ptr<const SaverConfig> SaverInitializer::Config() {
    std::lock_guard lock(mutex);
    if (!_config) {
        _config = std::make_shared<const SaverConfig>(LoadOrCreateConfig());
    }
    return _config;
}

SaverConfig SaverInitializer::LoadOrCreateConfig() {
    nlohmann::json asset;
    try {
        asset = services::Platform::Assets().LoadJson(SaverConfig::PATH_FOR_RESOURCES_LOAD);
    } catch (const services::AssetNotFound&) {
        throw std::runtime_error("KestrelSaver config was not found");
    }
    return SaverConfig::FromJson(asset);
}

void SaverInitializer::Reset() {
    std::lock_guard lock(mutex);
    _config.reset();
}

}  // namespace brindlemoor::data
