/*
 * Checks how a card's index is read from the name of its button: the digits after the first dash,
 * less one. Names without such a number must throw an error that quotes them.
 */
#include "shop/ChooseButtonName.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace brindlemoor::shop {
namespace {

TEST(ChooseButtonNameTest, ReadsTheOneBasedNumberAfterTheFirstDash) {
    struct Case {
        const char* name;
        int index;
    };
    // Leading zeros are allowed, so 007 gives 6, and a second dash ends the number, so Card-2-old
    // gives 1.
    for (const Case& c : {Case{"Skin-3", 2}, Case{"Skin-1", 0}, Case{"Background-6", 5}, Case{"Skin-16", 15},
                          Case{"Skin-007", 6}, Case{"Card-2-old", 1}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseButtonIndex(c.name), c.index);
    }
}

TEST(ChooseButtonNameTest, RefusesNamesWithoutAPlainNumberFromOne) {
    // 99999999999 has only digits but does not fit a 32-bit int.
    for (const char* name : {"Skin-0", "Skin-", "Skin-x", "Skin-3x", "Skin-99999999999", "Skin", "Skin--3",
                             "Skin-+3", "Skin- 3", "Skin-3.0", "Skin--1", ""}) {
        SCOPED_TRACE(name);
        try {
            ChooseButtonIndex(name);
            ADD_FAILURE() << "read a card index";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("'" + std::string(name) + "'"), std::string::npos)
                << "names the button: " << error.what();
        }
    }
}

}  // namespace
}  // namespace brindlemoor::shop
