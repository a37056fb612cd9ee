/*
 * Keeps one settings object in a function-local static: the asset is loaded, patched and parsed on
 * demand, then reused until an override or a reset drops it.
 */
#include "ads/AppodealSimplifierConfigInitializer.h"

#include <optional>

#include "platform/services/Platform.h"

namespace brindlemoor::ads {
namespace {

struct Held {
    std::optional<AppodealSimplifierConfig> config;
    nlohmann::json patch = nlohmann::json::object();
};

Held& Holder() {
    static Held held;
    return held;
}

}  // namespace

const AppodealSimplifierConfig& AppodealSimplifierConfigInitializer::Config() {
    Held& held = Holder();
    if (!held.config) {
        nlohmann::json asset;
        try {
            asset = services::Platform::Assets().LoadJson(AppodealSimplifierConfig::AssetName);
        } catch (const services::AssetNotFound&) {
            throw AppodealSimplifierConfigNotFound();
        }
        // By merge patch rules a null in the patch removes the field, which then takes its
        // default.
        asset.merge_patch(held.patch);
        held.config = AppodealSimplifierConfig::FromJson(asset);
    }
    return *held.config;
}

void AppodealSimplifierConfigInitializer::SetOverride(nlohmann::json patch) {
    // Dropping the parsed settings makes the next Config() reload with this patch and ends the
    // references it returned before.
    Holder().patch = std::move(patch);
    Holder().config.reset();
}

void AppodealSimplifierConfigInitializer::ResetForTests() {
    Holder() = Held{};
}

}  // namespace brindlemoor::ads
