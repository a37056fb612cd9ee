/*
 * Turns the 1-based number in an object's name into a 0-based index, with its own error message
 * for each kind of bad name.
 */
#include "shop/ChooseButtonName.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace brindlemoor::shop {

int ChooseButtonIndex(std::string_view objectName) {
    const auto fail = [objectName](const std::string& why) {
        return std::invalid_argument("The choose button '" + std::string(objectName) + "' " + why);
    };
    const size_t dash = objectName.find('-');
    if (dash == std::string_view::npos) {
        throw fail("has no '-' before its number");
    }
    std::string_view piece = objectName.substr(dash + 1);
    // Without a second '-', find returns npos and substr keeps the rest, so "Skin-12" and
    // "Skin-12-Big" both leave "12".
    piece = piece.substr(0, piece.find('-'));
    if (piece.empty() || piece.front() < '0' || piece.front() > '9') {
        throw fail("has no number after its first '-'");
    }
    int number = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
    if (error == std::errc::result_out_of_range) {
        throw fail("has a number too large for a card");
    }
    // "Skin-3a" parses as 3 but stops at the 'a', so the end check refuses it.
    if (error != std::errc() || end != piece.data() + piece.size()) {
        throw fail("has more than a number after its first '-'");
    }
    if (number < 1) {
        throw fail("counts its cards from 1");
    }
    return number - 1;
}

}  // namespace brindlemoor::shop
