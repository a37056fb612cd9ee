#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/log/CaptureSink.h"
#include "platform/log/ConsoleSink.h"

namespace brindlemoor::log {
namespace {

TEST(Log, CaptureSinkSeesLevelTextAndContext) {
    ScopedCapture capture;
    Info("Loaded", "UserData");
    Error("Save failed");

    const auto entries = capture->Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].level, Level::Info);
    EXPECT_EQ(entries[0].text, "Loaded");
    EXPECT_EQ(entries[0].context, "UserData");
    EXPECT_TRUE(capture->Contains(Level::Error, "Save failed"));
    EXPECT_FALSE(capture->Contains(Level::Info, "Save failed"));
}

TEST(Log, CaptureEndsWithItsScope) {
    auto outer = std::make_shared<CaptureSink>();
    AddSink(outer);
    {
        ScopedCapture inner;
        Info("inside");
        EXPECT_EQ(inner->Count("inside"), 1);
    }
    Info("after");
    RemoveSink(outer);
    Info("removed");
    EXPECT_EQ(outer->Count("inside"), 1);
    EXPECT_EQ(outer->Count("after"), 1);
    EXPECT_EQ(outer->Count("removed"), 0);
}

TEST(Log, ACaptureGivesTheConsoleBackItsOwnLevel) {
    const std::shared_ptr<ConsoleSink> console = ConsoleSink::Default();
    for (const Level level : {Level::Warn, Level::Debug}) {
        console->SetMinimumLevel(level);
        {
            ScopedCapture capture;
            EXPECT_EQ(console->MinimumLevel(), Level::Error) << "muted meanwhile";
        }
        EXPECT_EQ(console->MinimumLevel(), level);
    }
    console->SetMinimumLevel(Level::Info);
}

TEST(Log, LinesFromManyThreadsAreAllKept) {
    ScopedCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 250; ++i) {
                Info("worker line");
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(capture->Count("worker line"), 1000);
}

}  // namespace
}  // namespace brindlemoor::log
