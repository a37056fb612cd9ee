/*
 * Checks how records are turned into CBOR bytes and back, and how bad input is refused. A record
 * type names its fields once, in a Fields template that hands each name and member to a visitor,
 * and that one list serves both Encode and Decode. Some tests send a filled Profile there and
 * back; others build JSON or raw bytes by hand, to give the decoder input that Encode would not
 * write for a Profile.
 */
#include "platform/serial/Record.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brindlemoor::serial {
namespace {

using Json = nlohmann::json;

enum class Mood : std::int32_t { Calm = 0, Busy = 2 };

struct Slot {
    std::int32_t level = 0;
    std::int32_t positionIndex = 0;

    // Not const, because decoding writes into the members through the same calls that encoding
    // reads them by.
    template <class V>
    void Fields(V& v) {
        v("level", level);
        v("positionIndex", positionIndex);
    }
};

// Several defaults are not zero or empty, so a field that kept its default can be told from one
// that was reset.
struct Profile {
    std::int32_t coins = 7;
    bool sound = true;
    double volume = 0.5;
    std::string name = "player";
    Mood mood = Mood::Calm;
    std::uint8_t small = 0;
    Slot inline_;
    std::shared_ptr<Slot> optional;
    std::vector<Slot> slots;
    std::shared_ptr<std::vector<std::int32_t>> unlocked;

    template <class V>
    void Fields(V& v) {
        v("coins", coins);
        v("sound", sound);
        v("volume", volume);
        v("name", name);
        v("mood", mood);
        v("small", small);
        // The key differs from the member, whose underscore is there because inline is a C++
        // keyword. The key is what stands in the record.
        v("inline", inline_);
        v("optional", optional);
        v("slots", slots);
        v("unlocked", unlocked);
    }
};

// Each value differs from the default in Profile, so a field lost on the way shows up. 200 does
// not fit a signed byte, and 0.25 is exact in binary, so it can be compared with ==.
Profile Sample() {
    Profile profile;
    profile.coins = -250;
    profile.sound = false;
    profile.volume = 0.25;
    profile.name = "ünïcode";
    profile.mood = Mood::Busy;
    profile.small = 200;
    profile.inline_ = {3, 4};
    profile.optional = std::make_shared<Slot>(Slot{5, 6});
    profile.slots = {{1, 2}, {15, 15}};
    profile.unlocked = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{0, 3, 9});
    return profile;
}

TEST(SerialRecord, RoundTripsEveryKindOfField) {
    const Profile decoded = Decode<Profile>(Encode(Sample()));
    EXPECT_EQ(decoded.coins, -250);
    EXPECT_FALSE(decoded.sound);
    EXPECT_EQ(decoded.volume, 0.25);
    EXPECT_EQ(decoded.name, "ünïcode");
    EXPECT_EQ(decoded.mood, Mood::Busy);
    EXPECT_EQ(decoded.small, 200);
    EXPECT_EQ(decoded.inline_.positionIndex, 4);
    ASSERT_TRUE(decoded.optional);
    EXPECT_EQ(decoded.optional->level, 5);
    ASSERT_EQ(decoded.slots.size(), 2u);
    EXPECT_EQ(decoded.slots[1].level, 15);
    ASSERT_TRUE(decoded.unlocked);
    EXPECT_EQ(*decoded.unlocked, (std::vector<std::int32_t>{0, 3, 9}));
}

TEST(SerialRecord, WritesAMapByFieldName) {
    const Json json = ReadCbor(Encode(Sample()));
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json["coins"], -250);
    EXPECT_EQ(json["inline"]["positionIndex"], 4);
    EXPECT_TRUE(Decode<Profile>(Encode(Profile{})).optional == nullptr);
    // An empty pointer is written as a null under its key, not left out.
    EXPECT_TRUE(ReadCbor(Encode(Profile{}))["optional"].is_null());
}

TEST(SerialRecord, MissingFieldsKeepDefaultsAndUnknownOnesAreIgnored) {
    // The inner record is incomplete too: its level is read while positionIndex keeps its own
    // default.
    const Json older = {{"coins", 12}, {"inline", {{"level", 2}}}, {"retiredField", {1, 2, 3}}};
    const Profile decoded = Decode<Profile>(WriteCbor(older));
    EXPECT_EQ(decoded.coins, 12);
    EXPECT_EQ(decoded.inline_.level, 2);
    EXPECT_EQ(decoded.inline_.positionIndex, 0);
    EXPECT_TRUE(decoded.sound);
    EXPECT_EQ(decoded.name, "player");
    EXPECT_FALSE(decoded.unlocked);
}

TEST(SerialRecord, AFieldOfTheWrongTypeIsADecodeError) {
    // Numbers must fit their field and are not cut down: 4294967296 is 2^32 and would become 0 in
    // 32 bits, as 256 would in 8. The second text is the path expected in the message, with list
    // positions and inner names, as in slots[0].level.
    const struct {
        Json record;
        const char* mentions;
    } cases[] = {
        {{{"coins", "many"}}, "coins"},
        {{{"coins", 1.5}}, "coins"},
        {{{"coins", 4294967296LL}}, "coins"},
        {{{"small", -1}}, "small"},
        {{{"small", 256}}, "small"},
        {{{"sound", 1}}, "sound"},
        {{{"name", 3}}, "name"},
        {{{"volume", "loud"}}, "volume"},
        {{{"inline", {1, 2}}}, "inline"},
        {{{"slots", {{"level", 1}}}}, "slots"},
        {{{"slots", {{{"level", true}}}}}, "slots[0].level"},
        {{{"unlocked", {1, "two"}}}, "unlocked[1]"},
        {{{"optional", 5}}, "optional"},
        {Json::array({1, 2}), "record"},
    };
    for (const auto& c : cases) {
        try {
            // Written as proper CBOR first, so only the types can be at fault, not the bytes.
            Decode<Profile>(WriteCbor(c.record));
            ADD_FAILURE() << c.record.dump() << " decoded";
        } catch (const DecodeError& error) {
            EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos) << error.what();
        }
    }
}

// Valid CBOR: `depth` lists, one inside the other, around a 0.
Bytes Nested(std::size_t depth) {
    // 0x81 opens a list of one element and 0x00 is the number 0, so a depth of 2 gives 81 81 00,
    // which reads as [[0]].
    Bytes bytes(depth, 0x81);
    bytes.push_back(0x00);
    return bytes;
}

TEST(SerialRecord, BrokenBytesAreADecodeError) {
    const Bytes good = Encode(Sample());
    // The record in front is whole; the one byte left over must be enough to refuse it.
    Bytes trailing = good;
    trailing.push_back(0);
    const std::vector<Bytes> cases = {
        {},
        Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)),
        trailing,
        {0xff, 0xff, 0xff},
        {0xa1, 0x01, 0x02},  // a map with a number as key
        Nested(MaxCborDepth + 1),
        Nested(200000),  // deep enough to exhaust the stack of an unlimited reader
    };
    for (const Bytes& bytes : cases) {
        EXPECT_THROW(Decode<Profile>(bytes), DecodeError) << bytes.size();
    }
}

// The other side of the limit: exactly MaxCborDepth lists are read, while one more is refused in
// the test above.
TEST(SerialRecord, DeepButAllowedNestingStillReads) {
    EXPECT_TRUE(ReadCbor(Nested(MaxCborDepth)).is_array());
}

}  // namespace
}  // namespace brindlemoor::serial
