#include "screens/MusicLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/SamplePlayer.h"

namespace brindlemoor::screens {
namespace {

constexpr int MusicRate = audio::SamplePlayer::SampleRate;

TEST(MusicLoopTest, AMinuteThatRunsOnFromItsEndToItsStartWithoutAClick) {
    const std::vector<float> loop = SynthesizeMusicLoop(MusicRate);
    ASSERT_NEAR(static_cast<double>(loop.size()) / MusicRate, 60.0, 5.0);

    // A click is a jump: from the last sample to the first the wave moves no more than it does from
    // one sample to the next anywhere in the 10 ms on either side.
    const size_t near = MusicRate / 100;
    float largestStep = 0;
    for (size_t i = 1; i < near; ++i) {
        largestStep = std::max({largestStep, std::abs(loop[i] - loop[i - 1]),
                                std::abs(loop[loop.size() - i] - loop[loop.size() - i - 1])});
    }
    EXPECT_GT(largestStep, 0.0f) << "the music sounds at the loop point";
    EXPECT_LE(std::abs(loop.front() - loop.back()), largestStep);

    double sum = 0;
    float peak = 0;
    for (float sample : loop) {
        sum += sample;
        peak = std::max(peak, std::abs(sample));
    }
    EXPECT_LT(std::abs(sum / static_cast<double>(loop.size())), 1e-4) << "no offset";
    EXPECT_GT(peak, 0.2f);
    EXPECT_LT(peak, 1.0f);
}

}  // namespace
}  // namespace brindlemoor::screens
