/*
 * Refuses reward amounts that would not fit a 32-bit integer.
 */
#include "ads/Reward.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace brindlemoor::ads {

Reward Reward::Checked(double amount, std::string name) {
    // Only the test uses the truncated value: 2147483647.9 passes, 2147483648 throws, and the
    // reward keeps its fraction.
    const double truncated = std::trunc(amount);
    if (!std::isfinite(amount) || truncated > std::numeric_limits<std::int32_t>::max() ||
        truncated < std::numeric_limits<std::int32_t>::min()) {
        throw std::invalid_argument("The reward \"" + name + "\" must be a finite amount within 32 bits");
    }
    return {amount, std::move(name)};
}

}  // namespace brindlemoor::ads
