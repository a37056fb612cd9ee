#include "platform/localization/Format.h"

#include <gtest/gtest.h>

namespace brindlemoor::localization {
namespace {

TEST(FormatTest, FillsPlaceholdersByPositionAndKeepsEscapedBraces) {
    struct Case {
        std::string pattern;
        std::vector<std::string> arguments;
        std::string text;
    };
    for (const Case& c : {
             Case{"Level {0}", {"3"}, "Level 3"},
             Case{"{1} of {0}", {"10", "4"}, "4 of 10"},
             Case{"{0}{0}", {"ab"}, "abab"},
             Case{"No arguments", {"unused"}, "No arguments"},
             Case{"{{0}} is {0}", {"zero"}, "{0} is zero"},
             Case{"}}{{", {}, "}{"},
             Case{"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
             Case{"Élément {0}", {"2"}, "Élément 2"},
             Case{"", {}, ""},
         }) {
        EXPECT_EQ(Format(c.pattern, c.arguments), c.text) << c.pattern;
    }
}

TEST(FormatTest, BadTemplatesAreErrorsThatQuoteThemAndSayWhere) {
    struct Case {
        std::string pattern;
        std::string says;
    };
    for (const Case& c : {
             Case{"Level {1}", "asks for argument {1} of 1 at character 7"},
             Case{"Level {x}", "opens no placeholder"},
             Case{"Level {}", "opens no placeholder"},
             Case{"Level {0", "not closed"},
             Case{"Level {", "not closed"},
             Case{"Level }", "closes no placeholder"},
             Case{"{0 }", "opens no placeholder"},
             Case{"{-1}", "opens no placeholder"},
             Case{"{99999999999999999999}", "too large"},
         }) {
        try {
            Format(c.pattern, {"3"});
            ADD_FAILURE() << c.pattern << " was filled";
        } catch (const FormatError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("\"" + c.pattern + "\""), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace brindlemoor::localization
