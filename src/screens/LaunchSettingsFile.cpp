/*
 * Turns one JSON asset into the launch screen's settings and refuses whatever it does not
 * recognise. LoadLaunchSettings checks the top-level keys, reads the delays over the defaults and
 * then has ReadEntry build one scene for each list element, in file order. The `where` text grows
 * on the way down, so an error names the file and, inside the list, the entry.
 */
#include "screens/LaunchSettingsFile.h"

#include <initializer_list>

#include "platform/services/Assets.h"

namespace brindlemoor::screens {
namespace {

// The object check has to come first: items() on an array would run over its indices, and on null
// over nothing, so a null document would pass as having no unknown key.
void RequireOnlyKeys(const nlohmann::json& object, std::initializer_list<const char*> keys,
                     const std::string& where) {
    if (!object.is_object()) {
        throw LaunchSettingsError(where + " is not an object");
    }
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* allowed : keys) {
            // `key` is a std::string, so this compares the characters and not the pointers.
            known = known || key == allowed;
        }
        if (!known) {
            throw LaunchSettingsError(where + " has an unknown key \"" + key + "\"");
        }
    }
}

// The fallback stands in for an absent key only; a key that is present with null is refused like
// any other wrong type.
int ReadInt(const nlohmann::json& object, const char* key, int fallback, const std::string& where) {
    if (!object.contains(key)) {
        return fallback;
    }
    const nlohmann::json& value = object.at(key);
    // 500.0 is refused as well, since the parser keeps it as a floating-point number. Negative
    // numbers pass.
    if (!value.is_number_integer()) {
        throw LaunchSettingsError(where + ": \"" + key + "\" is not a whole number");
    }
    return value.get<int>();
}

bool ReadBool(const nlohmann::json& object, const char* key, const std::string& where) {
    if (!object.contains(key)) {
        return false;
    }
    if (!object.at(key).is_boolean()) {
        throw LaunchSettingsError(where + ": \"" + key + "\" is not true or false");
    }
    return object.at(key).get<bool>();
}

LaunchScreen::SceneLoadingData ReadEntry(const nlohmann::json& object, const std::string& where) {
    RequireOnlyKeys(object, {"name", "wait", "makeActive", "extraDelay_ms", "extraDelay_frames", "mode"},
                    where);
    if (!object.contains("name") || !object.at("name").is_string()) {
        throw LaunchSettingsError(where + " has no scene \"name\"");
    }
    LaunchScreen::SceneLoadingData entry;
    entry.name = object.at("name").get<std::string>();
    entry.wait = ReadBool(object, "wait", where);
    entry.makeActive = ReadBool(object, "makeActive", where);
    entry.extraDelay_ms = ReadInt(object, "extraDelay_ms", 0, where);
    entry.extraDelay_frames = ReadInt(object, "extraDelay_frames", 0, where);
    if (object.contains("mode")) {
        const nlohmann::json& mode = object.at("mode");
        // A JSON value that is not a string equals neither literal, so a number or null ends in
        // the throw too. Without the key, the entry keeps its default mode.
        if (mode == "Additive") {
            entry.parameters = engine::LoadSceneMode::Additive;
        } else if (mode == "Replace") {
            entry.parameters = engine::LoadSceneMode::Replace;
        } else {
            throw LaunchSettingsError(where + ": \"mode\" is neither \"Additive\" nor \"Replace\"");
        }
    }
    return entry;
}

}  // namespace

LaunchScreen::Settings LoadLaunchSettings(const services::Assets& assets, const std::string& name) {
    const std::string file = "Launch settings " + name;
    nlohmann::json document;
    try {
        document = assets.LoadJson(name);
    } catch (const std::exception& error) {
        // Rethrown as the one type callers have to catch, with the file's name put in front of the
        // cause.
        throw LaunchSettingsError(file + ": " + error.what());
    }
    RequireOnlyKeys(document, {"delayStart_ms", "delayBeforeActivation_ms", "delayEnd_ms", "scenesToLoad"},
                    file);
    LaunchScreen::Settings settings;
    // The field's own initial value is the fallback, so the default delays are kept in Settings
    // alone.
    settings.delayStart_ms = ReadInt(document, "delayStart_ms", settings.delayStart_ms, file);
    settings.delayBeforeActivation_ms =
        ReadInt(document, "delayBeforeActivation_ms", settings.delayBeforeActivation_ms, file);
    settings.delayEnd_ms = ReadInt(document, "delayEnd_ms", settings.delayEnd_ms, file);
    if (!document.contains("scenesToLoad") || !document.at("scenesToLoad").is_array()) {
        throw LaunchSettingsError(file + " has no \"scenesToLoad\" list");
    }
    const nlohmann::json& list = document.at("scenesToLoad");
    for (size_t i = 0; i < list.size(); ++i) {
        // Counted from 0: a bad "wait" in the second entry of "launch" reads: Launch settings
        // launch, scenesToLoad[1]: "wait" is not true or false.
        settings.scenesToLoad.push_back(
            ReadEntry(list[i], file + ", scenesToLoad[" + std::to_string(i) + "]"));
    }
    return settings;
}

}  // namespace brindlemoor::screens
