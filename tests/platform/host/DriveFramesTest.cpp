#include "platform/host/DriveFrames.h"

#include <gtest/gtest.h>

#include <string>

namespace brindlemoor::host {
namespace {

// The frames run until one says to stop, then the end runs once and its status is the result.
TEST(DriveFramesTest, RunsFramesUntilOneStopsThenGivesTheEndsStatus) {
    std::string order;
    const int status = DriveFrames(
        [&] {
            order += 'f';
            return order.size() < 3;
        },
        [&] {
            order += 'e';
            return 7;
        });
    EXPECT_EQ(order, "fffe");
    EXPECT_EQ(status, 7);
}

}  // namespace
}  // namespace brindlemoor::host
