/*
 * Trims the six decimals of std::to_string; the point stops the trimming, so "10.000000" becomes
 * "10".
 */
#include "level/ShortDecimal.h"

namespace brindlemoor::level {

std::string ShortDecimal(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

}  // namespace brindlemoor::level
