/*
 * Checks loading JSON assets by name, from a folder or from memory, and the choice of the assets
 * folder. The file tests write what they need into a scratch folder and point a FileAssets at it.
 * They keep two failures apart: AssetNotFound for an asset that is not there, and another
 * runtime_error for one that is there but cannot be used.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "platform/services/Assets.h"
#include "platform/services/ScratchFolder.h"

namespace brindlemoor::services {
namespace {

using testing::WriteText;

TEST(FileAssetsTest, LoadsTheJsonFileOfTheResourceName) {
    testing::ScratchFolder dir;
    // The asset's name is the file name without .json, spaces included.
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

// A settings, texts or flow file that is a FIFO used to hang the game at start.
TEST(FileAssetsTest, AnAssetThatCannotBeReadIsAnErrorNamingItsFile) {
    testing::ScratchFolder dir;
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so the
    // loader has to notice the file's kind before it reads.
    ASSERT_EQ(::mkfifo((dir / "Fifo.json").c_str(), 0644), 0);
    std::filesystem::create_directory(dir / "Folder.json");
    // The temporary stream closes at the end of this statement, so the byte is in the file before
    // it is resized.
    std::ofstream(dir / "Huge.json").put('{');
    std::filesystem::resize_file(dir / "Huge.json", std::uintmax_t{900} << 20);  // sparse
    const struct {
        const char* name;
        const char* problem;
    } cases[] = {{"Fifo", "it is a FIFO"}, {"Folder", "it is a folder"}, {"Huge", "larger than"}};
    FileAssets assets(dir.Path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            assets.LoadJson(c.name);
            ADD_FAILURE() << "read " << c.name;
        } catch (const AssetNotFound&) {
            ADD_FAILURE() << "an unreadable asset is not a missing one";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            // The message must give the full path, not just the asset's name.
            EXPECT_NE(message.find((dir / (std::string(c.name) + ".json")).string()), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
}

// The environment belongs to the whole process, so the variable is removed again before the test
// ends.
TEST(FindAssetsDirectoryTest, TheGivenFolderThenTheEnvironmentAndAMissingOneIsNamed) {
    testing::ScratchFolder given;
    testing::ScratchFolder configured;
    ::setenv("BRINDLEMOOR_ASSETS_DIR", configured.Path().c_str(), 1);
    // The variable names an existing folder too, yet the one passed in wins.
    EXPECT_EQ(FindAssetsDirectory(given.Path()), given.Path());
    EXPECT_EQ(FindAssetsDirectory(), configured.Path());
    ::setenv("BRINDLEMOOR_ASSETS_DIR", (configured / "gone").c_str(), 1);
    try {
        // A missing folder named by the variable is an error; no other place is tried in its
        // stead.
        FindAssetsDirectory();
        ADD_FAILURE() << "accepted a missing folder";
    } catch (const AssetsFolderNotFound& error) {
        EXPECT_NE(std::string(error.what()).find("The assets folder " + (configured / "gone").string()),
                  std::string::npos);
    }
    ::unsetenv("BRINDLEMOOR_ASSETS_DIR");
    // With the variable unset, the missing folder passed in is the sole cause of this error.
    EXPECT_THROW(FindAssetsDirectory(given / "gone"), AssetsFolderNotFound);
}

TEST(MemoryAssetsTest, ServesWhatWasSetAndThrowsForTheRest) {
    MemoryAssets assets;
    assets.Set("Settings", {{"debug", true}});
    EXPECT_EQ(assets.LoadJson("Settings").at("debug"), true);
    // A name that was never set fails with the same exception as a missing file, so code under
    // test can handle both alike.
    EXPECT_THROW(assets.LoadJson("Other"), AssetNotFound);
}

}  // namespace
}  // namespace brindlemoor::services
