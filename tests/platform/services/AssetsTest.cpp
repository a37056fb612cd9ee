#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/Assets.h"
#include "platform/services/ScratchFolder.h"

namespace brindlemoor::services {
namespace {

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

TEST(FileAssetsTest, LoadsTheJsonFileOfTheResourceName) {
    testing::ScratchFolder dir;
    WriteText(dir / "KestrelSaver Settings.json", R"({"root": "Persistent"})");

    FileAssets assets(dir.Path());

    EXPECT_EQ(assets.LoadJson("KestrelSaver Settings").at("root"), "Persistent");
}

TEST(FileAssetsTest, AMissingAssetThrowsAssetNotFoundNamingIt) {
    testing::ScratchFolder dir;
    FileAssets assets(dir.Path());
    try {
        assets.LoadJson("Nowhere");
        FAIL() << "expected AssetNotFound";
    } catch (const AssetNotFound& error) {
        EXPECT_EQ(error.Name(), "Nowhere");
        EXPECT_NE(std::string(error.what()).find("Nowhere"), std::string::npos);
    }
}

TEST(FileAssetsTest, InvalidJsonIsAnErrorNamingTheAsset) {
    testing::ScratchFolder dir;
    WriteText(dir / "Broken.json", "{ not json");
    FileAssets assets(dir.Path());
    try {
        assets.LoadJson("Broken");
        FAIL() << "expected an error";
    } catch (const AssetNotFound&) {
        FAIL() << "a broken asset is not a missing one";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Broken"), std::string::npos);
    }
}

TEST(MemoryAssetsTest, ServesWhatWasSetAndThrowsForTheRest) {
    MemoryAssets assets;
    assets.Set("Settings", {{"debug", true}});
    EXPECT_EQ(assets.LoadJson("Settings").at("debug"), true);
    EXPECT_THROW(assets.LoadJson("Other"), AssetNotFound);
}

}  // namespace
}  // namespace brindlemoor::services
