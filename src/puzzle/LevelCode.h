#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "puzzle/CalendarDate.h"

namespace brindlemoor::puzzle {

// A short code that names a board of the game, "BM1-XXXX-XXXX": "BM", the code version, then seven
// payload characters and a check character in an alphabet without the look-alikes 0, O, 1, I and L.
// The payload is one number below 31^7, kind × 2^32 + value, written in base 31 (most significant
// first): a level by its number (its board is that level's seed in the game's level list), a daily
// puzzle by its date, or any board by its generator seed (the seed also fixes the colour count,
// which is the generator's first draw). So a code brings back the same board on every device with
// the same version of the game. The check character makes the weighted sum of the eight characters'
// values (weights 1 to 8) a multiple of 31; 31 being prime, any single wrong character and any swap
// of two neighbouring different characters breaks it.
struct LevelCode {
    enum class Kind : std::uint8_t { Level = 0, Daily = 1, Board = 2 };

    Kind kind = Kind::Level;
    std::uint32_t value = 1;  // level number, day number since 2000-01-01, or seed's bits

    static constexpr char Version = '1';
    static constexpr std::string_view Alphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";

    // levelNumber counts from 1; a date from 2000-01-01 on. Both throw std::invalid_argument otherwise.
    static LevelCode ForLevel(int levelNumber);
    static LevelCode ForDaily(const CalendarDate& date);
    static LevelCode ForBoard(std::int32_t seed);

    int LevelNumber() const { return static_cast<int>(value); }
    CalendarDate Date() const { return CalendarDate::FromDayNumber(static_cast<int>(value)); }
    std::int32_t Seed() const { return static_cast<std::int32_t>(value); }

    // "BM1-XXXX-XXXX".
    std::string ToString() const;

    bool operator==(const LevelCode&) const = default;
};

enum class LevelCodeError {
    Empty,         // nothing but spaces and dashes
    BadLength,     // not "BM", a version and eight characters
    BadCharacter,  // a character outside the code's alphabet (or no "BM" at the start)
    WrongVersion,  // a code of another version of the game
    WrongCheck,    // a mistyped character or two swapped ones
    NoSuchBoard,   // a well-formed code whose payload names no board (level 0, an unknown kind)
};

// English words for the error, for the command line.
std::string_view Describe(LevelCodeError error);

struct LevelCodeResult {
    std::optional<LevelCode> code;
    LevelCodeError error = LevelCodeError::Empty;  // when there is no code
};

// Reads a code as a player types it: letters in either case, spaces and dashes anywhere.
LevelCodeResult DecodeLevelCode(std::string_view text);

}  // namespace brindlemoor::puzzle
