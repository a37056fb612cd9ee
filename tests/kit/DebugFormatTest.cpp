#include <gtest/gtest.h>

#include "kit/BaseScenelet.h"
#include "kit/DebugFormat.h"
#include "platform/testing/TestWorld.h"

namespace brindlemoor::kit {
namespace {

struct UserData {};
template <class T>
struct Saver {};
struct Reporter : BaseScenelet {};

TEST(DebugFormat, FormatsTheCommonLine) {
    EXPECT_EQ(DebugFormat::Format<UserData>("Loaded"), "[UserData] - ***: Loaded");
    EXPECT_EQ(DebugFormat::FormatError<Saver<UserData>>("x"), "[Saver`1<UserData>] - ***: x");
    EXPECT_EQ(DebugFormat::MethodName(7), "***");
}

TEST(DebugFormat, LogWithAnEmptyMessageWritesThePrefixAlone) {
    testing::TestWorld world;
    const UserData plain;
    const std::string line = DebugFormat::Log<UserData>(&plain);
    EXPECT_EQ(line, "[UserData] - ***: ");
    const auto entries = world.Log().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, "[UserData] - ***: ");
    EXPECT_EQ(entries[0].level, log::Level::Info);
    EXPECT_EQ(entries[0].context, "") << "a plain class is no scene object";
}

TEST(DebugFormat, ContextIsTheTargetOrTheComponentsObject) {
    testing::TestWorld world;
    world.Engine().Scenes().CreateScene("Test");
    auto& reporter = world.Engine().CreateObject("Board").AddComponent<Reporter>();
    auto& other = world.Engine().CreateObject("Bottle 3");

    DebugFormat::LogError<Reporter>(&reporter, "refused");
    DebugFormat::Log<Reporter>(&reporter, "poured", &other);

    const auto entries = world.Log().Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].level, log::Level::Error);
    EXPECT_EQ(entries[0].text, "[Reporter] - ***: refused");
    EXPECT_EQ(entries[0].context, "Board (Reporter)");
    EXPECT_EQ(entries[1].context, "Bottle 3");
}

}  // namespace
}  // namespace brindlemoor::kit
