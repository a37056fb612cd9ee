#pragma once

#include <string>

namespace brindlemoor::ads {

// What a rewarded video gives: an amount of something named.
struct Reward {
    double amount = 0;
    std::string name;

    // A reward a placement may be given: a finite amount within 32 bits once truncated, else a
    // std::invalid_argument naming the reward.
    static Reward Checked(double amount, std::string name);
};

}  // namespace brindlemoor::ads
