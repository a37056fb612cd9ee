#include <gtest/gtest.h>

#include <set>

#include "platform/services/Platform.h"
#include "platform/services/ScratchFolder.h"

namespace brindlemoor::services {
namespace {

TEST(PlatformTest, AScopeReplacesTheGivenServicesAndRestoresThemAfterwards) {
    testing::ScratchFolder dir;
    Links& before = Platform::Links();
    Random& randomBefore = Platform::Random();
    auto links = std::make_shared<RecordingLinks>();
    {
        ScopedPlatform scope(
            {.device = std::make_shared<FakeDevice>("device-a", dir.Path()), .links = links});

        EXPECT_EQ(Platform::Device().UniqueIdentifier(), "device-a");
        EXPECT_EQ(Platform::Device().PersistentDataPath(), dir.Path());
        EXPECT_EQ(&Platform::Random(), &randomBefore);  // not given: kept
        Platform::Links().Open("mailto:support@example.com?subject=Brindlemoor_Contact");
    }
    EXPECT_EQ(links->Opened(),
              std::vector<std::string>{"mailto:support@example.com?subject=Brindlemoor_Contact"});
    EXPECT_EQ(&Platform::Links(), &before);
}

TEST(PlatformTest, ScopesEndingOutOfOrderTakeAwayOnlyTheirOwnServices) {
    testing::ScratchFolder dir;
    auto outer = std::make_unique<ScopedPlatform>(
        PlatformServices{.device = std::make_shared<FakeDevice>("outer", dir.Path())});
    auto inner = std::make_unique<ScopedPlatform>(
        PlatformServices{.device = std::make_shared<FakeDevice>("inner", dir.Path())});

    outer.reset();
    EXPECT_EQ(Platform::Device().UniqueIdentifier(), "inner");
    auto replacement = std::make_unique<ScopedPlatform>(
        PlatformServices{.device = std::make_shared<FakeDevice>("next", dir.Path())});
    inner.reset();
    EXPECT_EQ(Platform::Device().UniqueIdentifier(), "next");
}

TEST(PlatformTest, DefaultAssetsAreTheGameAssetsFolder) {
    auto* files = dynamic_cast<FileAssets*>(&Platform::Assets());
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->Directory(), std::filesystem::path(BRINDLEMOOR_ASSETS_DIR));
}

TEST(RandomTest, RangeStaysInBoundsCoversThemAndRepeatsForASeed) {
    DefaultRandom random(7);
    DefaultRandom same(7);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        int value = random.Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        ASSERT_EQ(same.Range(-2, 3), value);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(random.Range(4, 4), 4);
}

}  // namespace
}  // namespace brindlemoor::services
