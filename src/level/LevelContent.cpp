#include "level/LevelContent.h"

#include <cstdint>
#include <limits>

#include "platform/services/Assets.h"
#include "platform/services/AtomicFile.h"
#include "puzzle/GameLevel.h"

namespace brindlemoor::level {

namespace {

[[noreturn]] void Fail(std::string_view source, const std::string& problem) {
    throw ContentError(std::string(source) + ": " + problem);
}

core::Color ColorFromJson(const nlohmann::json& entry, const char* key, std::string_view source,
                          std::size_t index) {
    const std::string where = "palette entry " + std::to_string(index) + ": \"" + key + "\" ";
    const auto found = entry.find(key);
    if (found == entry.end()) {
        Fail(source, where + "is missing");
    }
    if (!found->is_array() || found->size() != 4) {
        Fail(source, where + "must be an array of 4 numbers");
    }
    float channels[4];
    for (std::size_t c = 0; c < 4; ++c) {
        const nlohmann::json& value = (*found)[c];
        if (!value.is_number()) {
            Fail(source, where + "must be an array of 4 numbers");
        }
        const double number = value.get<double>();
        if (!(number >= 0.0 && number <= 1.0)) {
            Fail(source, where + "has a channel outside 0 to 1");
        }
        channels[c] = static_cast<float>(number);
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
    // The file layer opens only a regular file, without blocking on a FIFO, up to a size cap.
    const services::FileRead read = services::ReadWholeFile(file, services::MaxAssetFileBytes);
    if (read.status == services::FileRead::Status::Missing) {
        Fail(file.string(), "cannot open the file: there is no such file");
    }
    if (read.status == services::FileRead::Status::NotAFile) {
        const bool folder = read.problem.find("folder") != std::string::npos;
        Fail(file.string(),
             folder ? "is a folder, not a file" : "is not a regular file (" + read.problem + ")");
    }
    if (!read.Ok()) {
        Fail(file.string(), "cannot be read: " + read.problem);
    }
    try {
        return nlohmann::json::parse(read.bytes);
    } catch (const nlohmann::json::parse_error& parseError) {
        Fail(file.string(), std::string("not valid JSON: ") + parseError.what());
    }
}

std::vector<puzzle::ColorUnit> PaletteFromJson(const nlohmann::json& json, std::string_view source) {
    if (!json.is_array()) {
        Fail(source, "the palette must be a JSON array of {\"color\":[r,g,b,a],\"emission\":[r,g,b,a]}");
    }
    if (json.size() < 2) {
        Fail(source, "the palette needs at least 2 entries, it has " + std::to_string(json.size()));
    }
    std::vector<puzzle::ColorUnit> palette;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const nlohmann::json& entry = json[i];
        if (!entry.is_object()) {
            Fail(source, "palette entry " + std::to_string(i) + " must be an object");
        }
        const puzzle::ColorUnit unit{ColorFromJson(entry, "color", source, i),
                                     ColorFromJson(entry, "emission", source, i)};
        const int same = PaletteIndexOf(palette, unit);
        if (same >= 0) {
            Fail(source,
                 "palette entries " + std::to_string(same) + " and " + std::to_string(i) + " are equal");
        }
        palette.push_back(unit);
    }
    return palette;
}

std::vector<puzzle::ColorUnit> LoadPalette(const std::filesystem::path& file) {
    std::vector<puzzle::ColorUnit> palette = PaletteFromJson(ReadJsonFile(file), file.string());
    if (palette.size() > puzzle::MaxPaletteSize) {
        Fail(file.string(), "the palette has " + std::to_string(palette.size()) + " entries, at most " +
                                std::to_string(puzzle::MaxPaletteSize) +
                                " are allowed (a level of every liquid would need more bottles than the "
                                "solver handles)");
    }
    return palette;
}

puzzle::LevelsData LoadLevelsData(const std::filesystem::path& file) {
    const nlohmann::json json = ReadJsonFile(file);
    const std::string source = file.string();
    if (!json.is_object() || !json.contains("seeds")) {
        Fail(source, "expected an object {\"seeds\":[...]}");
    }
    const nlohmann::json& seeds = json["seeds"];
    if (!seeds.is_array()) {
        Fail(source, "\"seeds\" must be an array of 32-bit integers");
    }
    puzzle::LevelsData levels;
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        const nlohmann::json& seed = seeds[i];
        const bool fits = (seed.is_number_unsigned() &&
                           seed.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()) ||
                          (seed.is_number_integer() && !seed.is_number_unsigned() &&
                           seed.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                           seed.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
        if (!fits) {
            Fail(source, "seed " + std::to_string(i) + " is not a 32-bit integer: " + seed.dump());
        }
        levels.seeds.push_back(static_cast<std::int32_t>(seed.get<std::int64_t>()));
    }
    return levels;
}

int PaletteIndexOf(const std::vector<puzzle::ColorUnit>& palette, const puzzle::ColorUnit& liquid) {
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (palette[i].Equals(liquid)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace brindlemoor::level
