/*
 * Converts between a board's identity and the text a player types. Writing packs kind and value
 * into one number, splits it into base 31 digits and adds a check digit; reading normalises the
 * text, tests it in stages and rebuilds the number. Both directions rely on WeightedSum and on the
 * order of the alphabet, so changing either breaks codes already given out. The For functions
 * throw on bad input, while decoding reports a LevelCodeError.
 */
#include "puzzle/LevelCode.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace brindlemoor::puzzle {
namespace {

constexpr int Base = 31;
// Seven digits are needed: three kinds of 2^32 values make about 12.9 billion payloads, more than
// 31^6 (0.89 billion) and fewer than 31^7 (27.5 billion).
constexpr int PayloadLength = 7;
constexpr int BodyLength = PayloadLength + 1;
constexpr std::uint64_t KindSpan = std::uint64_t{1} << 32;
constexpr std::uint64_t Kinds = 3;
// The inverse of the check character's weight, 8, modulo 31.
constexpr int InverseOfLastWeight = 4;
// The last date a daily code can name.
constexpr CalendarDate LastDate{9999, 12, 31};

static_assert(LevelCode::Alphabet.size() == Base);

int ValueOf(char c) {
    const std::size_t at = LevelCode::Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Digit i has weight i + 1. ToString sums the seven payload digits to find the check digit;
// decoding sums all eight and expects 0.
int WeightedSum(const std::array<int, BodyLength>& digits, int count) {
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        sum = (sum + (i + 1) * digits[i]) % Base;
    }
    return sum;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

LevelCode LevelCode::ForLevel(int levelNumber) {
    if (levelNumber < 1) {
        throw std::invalid_argument("level numbers count from 1");
    }
    return {Kind::Level, static_cast<std::uint32_t>(levelNumber)};
}

LevelCode LevelCode::ForDaily(const CalendarDate& date) {
    const int day = date.DayNumber();
    if (day < 0 || day > LastDate.DayNumber()) {
        throw std::invalid_argument("daily puzzles run from 2000-01-01 to 9999-12-31");
    }
    return {Kind::Daily, static_cast<std::uint32_t>(day)};
}

LevelCode LevelCode::ForBoard(std::int32_t seed) {
    // The cast keeps the seed's 32 bits: -1 is stored as 4294967295, and Seed() turns it back into
    // -1.
    return {Kind::Board, static_cast<std::uint32_t>(seed)};
}

std::string LevelCode::ToString() const {
    std::uint64_t payload = static_cast<std::uint64_t>(kind) * KindSpan + value;
    std::array<int, BodyLength> digits{};
    // Each remainder is the lowest digit left, so the places are filled from the last to the
    // first; unused leading places stay 0, written as '2'.
    for (int i = PayloadLength - 1; i >= 0; --i) {
        digits[i] = static_cast<int>(payload % Base);
        payload /= Base;
    }
    // Solves sum + 8 × check = 0 modulo 31. Level 1 has the digits 0 0 0 0 0 0 1 and the sum 7, so
    // the check is (31 - 7) × 4 % 31 = 3 and the code is BM1-2222-2235.
    digits[PayloadLength] = (Base - WeightedSum(digits, PayloadLength)) * InverseOfLastWeight % Base;
    std::string text = std::string("BM") + Version + "-";
    for (int i = 0; i < BodyLength; ++i) {
        if (i == 4) {
            text += '-';
        }
        text += Alphabet[digits[i]];
    }
    return text;
}

std::string_view Describe(LevelCodeError error) {
    switch (error) {
        case LevelCodeError::Empty:
            return "no code was given";
        case LevelCodeError::BadLength:
            return "a code is BM1 and eight characters, like BM1-ABCD-EFGH";
        case LevelCodeError::BadCharacter:
            return "the code holds a character that codes do not use (they have no 0, O, 1, I or L)";
        case LevelCodeError::WrongVersion:
            return "the code is for another version of the game";
        case LevelCodeError::WrongCheck:
            return "the code has a mistyped character or two swapped ones";
        case LevelCodeError::NoSuchBoard:
            return "the code names no board of this game";
    }
    return "the code cannot be read";
}

LevelCodeResult DecodeLevelCode(std::string_view text) {
    std::string compact;
    for (const char c : text) {
        if (c != ' ' && c != '-' && c != '\t') {
            compact += Upper(c);
        }
    }
    if (compact.empty()) {
        return {std::nullopt, LevelCodeError::Empty};
    }
    if (compact.size() != 3 + BodyLength) {
        return {std::nullopt, LevelCodeError::BadLength};
    }
    // Any digit passes as a version here, so that a code of another version can get its own error
    // below.
    if (compact[0] != 'B' || compact[1] != 'M' || compact[2] < '0' || compact[2] > '9') {
        return {std::nullopt, LevelCodeError::BadCharacter};
    }
    std::array<int, BodyLength> digits{};
    for (int i = 0; i < BodyLength; ++i) {
        digits[i] = ValueOf(compact[3 + i]);
        if (digits[i] < 0) {
            return {std::nullopt, LevelCodeError::BadCharacter};
        }
    }
    // Tested before the check character, so a code of another version is reported as that and not
    // as a typing mistake.
    if (compact[2] != LevelCode::Version) {
        return {std::nullopt, LevelCodeError::WrongVersion};
    }
    if (WeightedSum(digits, BodyLength) != 0) {
        return {std::nullopt, LevelCodeError::WrongCheck};
    }
    std::uint64_t payload = 0;
    for (int i = 0; i < PayloadLength; ++i) {
        payload = payload * Base + static_cast<std::uint64_t>(digits[i]);
    }
    // Seven digits can hold more than the three kinds use, so a code with a correct check may
    // still give a kind from 3 to 6.
    const std::uint64_t kind = payload / KindSpan;
    const auto value = static_cast<std::uint32_t>(payload % KindSpan);
    const bool known = (kind == 0 && value >= 1 &&
                        value <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) ||
                       (kind == 1 && value <= static_cast<std::uint32_t>(LastDate.DayNumber())) || kind == 2;
    if (kind >= Kinds || !known) {
        return {std::nullopt, LevelCodeError::NoSuchBoard};
    }
    // Empty is only a filler on success; callers must look at `code` before `error`.
    return {LevelCode{static_cast<LevelCode::Kind>(kind), value}, LevelCodeError::Empty};
}

}  // namespace brindlemoor::puzzle
