/*
 * Checks the short text codes by which players share a level number, a daily date or a board seed.
 * Codes are written with ToString and read back with DecodeLevelCode, which returns either the
 * code or the reason for refusing it. The tests go from exact round trips, through loosely typed
 * input, to damaged codes, where both the refusal and its reason matter. The last one turns a code
 * into the seed of its board.
 */
#include <gtest/gtest.h>

#include <string>

#include "puzzle/CodedBoard.h"
#include "puzzle/LevelCode.h"

namespace brindlemoor::puzzle {
namespace {

TEST(LevelCode, RoundTripsLevelsDatesAndBoards) {
    // The values sit at the ends of their ranges as well as inside them. The lowest seed is
    // written as -2147483647 - 1 because 2147483648 does not fit in an int.
    const LevelCode cases[] = {
        LevelCode::ForLevel(1),
        LevelCode::ForLevel(17),
        LevelCode::ForLevel(2147483647),
        LevelCode::ForDaily({2000, 1, 1}),
        LevelCode::ForDaily({2026, 12, 25}),
        LevelCode::ForDaily({9999, 12, 31}),
        LevelCode::ForBoard(0),
        LevelCode::ForBoard(-2147483647 - 1),
        LevelCode::ForBoard(2147483647),
        LevelCode::ForBoard(-123456789),
    };
    for (const LevelCode& code : cases) {
        const std::string text = code.ToString();
        ASSERT_EQ(text.size(), 13u) << text;
        EXPECT_EQ(text.substr(0, 4), "BM1-") << text;
        EXPECT_EQ(text[8], '-') << text;
        const LevelCodeResult read = DecodeLevelCode(text);
        ASSERT_TRUE(read.code.has_value()) << text << ": " << Describe(read.error);
        EXPECT_EQ(*read.code, code) << text;
    }
    EXPECT_EQ(LevelCode::ForDaily({2026, 12, 25}).Date(), (CalendarDate{2026, 12, 25}));
    EXPECT_EQ(LevelCode::ForBoard(-5).Seed(), -5);
}

// Letter case, spaces and dashes carry no meaning. The three variants are all lower case, spaces
// for dashes and at both ends, and no separators at all; each must still read as level 42.
TEST(LevelCode, ReadsAsPlayersTypeIt) {
    const std::string code = LevelCode::ForLevel(42).ToString();
    std::string lower;
    for (const char c : code) {
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    std::string spaced = " " + code.substr(0, 3) + " " + code.substr(4, 4) + " " + code.substr(9) + " ";
    std::string bare = code.substr(0, 3) + code.substr(4, 4) + code.substr(9);
    for (const std::string& typed : {lower, spaced, bare}) {
        const LevelCodeResult read = DecodeLevelCode(typed);
        ASSERT_TRUE(read.code.has_value()) << typed;
        EXPECT_EQ(read.code->LevelNumber(), 42) << typed;
    }
}

TEST(LevelCode, RefusesBadCodesWithTheirReason) {
    const std::string good = LevelCode::ForLevel(42).ToString();  // "BM1-" + 4 + "-" + 4
    std::string wrongCheck = good;
    // Picks a letter that differs from the present check character, whichever that is, so the code
    // is really damaged.
    wrongCheck[12] = wrongCheck[12] == 'A' ? 'B' : 'A';
    std::string swapped = good;
    // The first two payload characters of level 42 are both '2' (zeros): swap two that differ.
    std::swap(swapped[10], swapped[11]);
    // Guards the test itself: had the two characters been equal, the swap would change nothing and
    // the code would rightly be accepted.
    ASSERT_NE(swapped, good);
    std::string nextVersion = good;
    nextVersion[2] = '2';
    // The letter O is not in the code's alphabet, so this is reported as a bad character rather
    // than as a failed check.
    std::string withO = good;
    withO[5] = 'O';
    // A well-formed code with a check that fits, of a kind no game writes (payload 3 × 2^32).
    const std::string unknownKind = [] {
        // ToString works out the check for whatever kind it is given, so the decoder gets past the
        // check and has to refuse the kind itself.
        LevelCode beyond = LevelCode::ForBoard(0);
        beyond.kind = static_cast<LevelCode::Kind>(3);
        return beyond.ToString();
    }();
    struct Case {
        std::string text;
        LevelCodeError error;
    };
    // The reasons depend on what is left once separators are dropped: " - -" counts as empty, not
    // as too short. Another digit in the version place is a wrong version, while a letter there is
    // a bad character. Level 0 can be written as a code but names no board, since levels start at
    // 1.
    const Case cases[] = {
        {"", LevelCodeError::Empty},
        {" - -", LevelCodeError::Empty},
        {wrongCheck, LevelCodeError::WrongCheck},
        {swapped, LevelCodeError::WrongCheck},
        {nextVersion, LevelCodeError::WrongVersion},
        {good.substr(0, 12), LevelCodeError::BadLength},
        {good + "A", LevelCodeError::BadLength},
        {withO, LevelCodeError::BadCharacter},
        {"XY1-" + good.substr(4), LevelCodeError::BadCharacter},
        {"BMX-" + good.substr(4), LevelCodeError::BadCharacter},
        {unknownKind, LevelCodeError::NoSuchBoard},
        {LevelCode{LevelCode::Kind::Level, 0}.ToString(), LevelCodeError::NoSuchBoard},
    };
    for (const Case& c : cases) {
        const LevelCodeResult read = DecodeLevelCode(c.text);
        EXPECT_FALSE(read.code.has_value()) << "'" << c.text << "'";
        EXPECT_EQ(read.error, c.error) << "'" << c.text << "': " << Describe(read.error);
    }
}

// Every single mistyped character and every swap of two neighbouring characters of one code, the
// check character included and across the dash, is refused as a wrong check.
TEST(LevelCode, CatchesEverySingleMistypeAndNeighbourSwap) {
    const std::string good = LevelCode::ForBoard(-123456789).ToString();
    // Joins the two groups without the dash, so that positions 3 and 4 are neighbours and their
    // swap is tried as well; asCode puts the dash back.
    std::string body = good.substr(4, 4) + good.substr(9, 4);
    const auto asCode = [](const std::string& eight) {
        return "BM1-" + eight.substr(0, 4) + "-" + eight.substr(4);
    };
    for (std::size_t at = 0; at < body.size(); ++at) {
        for (const char c : LevelCode::Alphabet) {
            if (c == body[at]) {
                continue;
            }
            std::string typed = body;
            typed[at] = c;
            const LevelCodeResult read = DecodeLevelCode(asCode(typed));
            EXPECT_EQ(read.error, LevelCodeError::WrongCheck) << asCode(typed);
            EXPECT_FALSE(read.code.has_value()) << asCode(typed);
        }
    }
    int swaps = 0;
    for (std::size_t at = 0; at + 1 < body.size(); ++at) {
        // Swapping equal characters gives the same valid code, so there is nothing to refuse.
        if (body[at] == body[at + 1]) {
            continue;
        }
        std::string typed = body;
        std::swap(typed[at], typed[at + 1]);
        const LevelCodeResult read = DecodeLevelCode(asCode(typed));
        EXPECT_EQ(read.error, LevelCodeError::WrongCheck) << asCode(typed);
        ++swaps;
    }
    // Eight characters have seven neighbouring pairs, so at most one pair may be equal for the
    // test to count.
    EXPECT_GE(swaps, 6) << good << " has too many equal neighbours to show the swaps";
}

TEST(LevelCode, NamesTheSeedOfItsBoard) {
    // Level numbers start at 1, so level 2 takes the second seed of the list. Level 3 lies past
    // its end and must get the seed that LevelSeed gives; a board code carries its seed itself.
    const LevelsData levels{{111, -222}};
    EXPECT_EQ(SeedOfCode(LevelCode::ForLevel(2), levels, 12), -222);
    EXPECT_EQ(SeedOfCode(LevelCode::ForLevel(3), levels, 12), LevelSeed(3, levels));
    EXPECT_EQ(SeedOfCode(LevelCode::ForBoard(-77), levels, 12), -77);
}

}  // namespace
}  // namespace brindlemoor::puzzle
