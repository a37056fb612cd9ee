#include <gtest/gtest.h>

#include "kit/UniqueHash.h"
#include "platform/services/Platform.h"

namespace brindlemoor::kit {
namespace {

TEST(UniqueHashTest, IsTheFixedFnv1aOfTheIdentifier) {
    // Published FNV-1a vectors: the hash must never change, or stored preferences would be lost.
    EXPECT_EQ(UniqueHash::Of(""), static_cast<std::int32_t>(0x811c9dc5u));
    EXPECT_EQ(UniqueHash::Of("a"), static_cast<std::int32_t>(0xe40c292cu));
    EXPECT_EQ(UniqueHash::Of("foobar"), static_cast<std::int32_t>(0xbf9cf968u));
}

TEST(UniqueHashTest, HashFollowsTheCurrentDevice) {
    auto dir = std::filesystem::temp_directory_path();
    std::int32_t first;
    {
        services::ScopedPlatform device({.device = std::make_shared<services::FakeDevice>("device-a", dir)});
        first = UniqueHash::Hash();
        EXPECT_EQ(UniqueHash::Hash(), first);
        EXPECT_EQ(first, UniqueHash::Of("device-a"));
    }
    services::ScopedPlatform other({.device = std::make_shared<services::FakeDevice>("device-b", dir)});
    EXPECT_NE(UniqueHash::Hash(), first);
}

}  // namespace
}  // namespace brindlemoor::kit
