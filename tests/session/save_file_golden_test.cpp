// The bytes of the default record, spelt out record by record from the format: header, library,
// the GameData class with member types, the lists breadth first, the first object of each class
// with its full description and every later one as ClassWithId.
#include <gtest/gtest.h>

#include "session/game_data.hpp"
#include "session/game_data_codec.hpp"
#include "support/nrbf_bytes.hpp"

namespace {

using nrbf_test::Bytes;

constexpr const char* kLib = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::uint8_t kPrimitive = 0, kClass = 4, kBoolean = 1, kInt32 = 8;

Bytes& classType(Bytes& b, const char* name) {
    return b.str(name).i32(2);
}

Bytes& arrayOfClass(Bytes& b, std::int32_t id, std::int32_t length, const char* element) {
    b.u8(7).i32(id).u8(0).i32(1).i32(length).u8(kClass);
    return classType(b, element);
}

std::string defaultRecordByHand() {
    Bytes b;
    b.header(1);
    b.library(2, kLib);
    // GameData, object 1.
    b.u8(5).i32(1).str("GameData").i32(14);
    for (const char* m :
         {"isFirstTime", "isConsentAccept", "isUnlimitedAmmo", "coins", "chapters", "continuesDaysPlaying",
          "Bikes", "Cars", "Boats", "Trucks", "Hele", "Guns", "oldDate", "character"}) {
        b.str(m);
    }
    b.u8s({kPrimitive, kPrimitive, kPrimitive, kPrimitive, kClass, kPrimitive, kClass, kClass, kClass, kClass,
           kClass, kClass, kClass, kClass});
    b.u8s({kBoolean, kBoolean, kBoolean, kInt32});
    classType(b, "Chapters[]");
    b.u8(kInt32);
    for (int i = 0; i < 5; ++i) classType(b, "PlayerBike[]");
    classType(b, "PlayerGun[]");
    classType(b, "DateAndTime");
    classType(b, "Character[]");
    b.i32(2);
    // Values: isFirstTime true, the other flags false, no coins, then references 3..11.
    b.u8s({1, 0, 0}).i32(0).ref(3).i32(0);
    for (int id = 4; id <= 9; ++id) b.ref(id);
    b.ref(10).ref(11);

    // The lists in member order; their elements take ids as they are met.
    arrayOfClass(b, 3, 6, "Chapters");
    for (int id = 12; id <= 17; ++id) b.ref(id);
    int next = 18;
    for (int list = 4; list <= 8; ++list) {
        arrayOfClass(b, list, 5, "PlayerBike");
        for (int i = 0; i < 5; ++i) b.ref(next++);
    }
    arrayOfClass(b, 9, 7, "PlayerGun");
    for (int id = 43; id <= 49; ++id) b.ref(id);
    // oldDate, object 10: six Int32 zeros.
    b.u8(5).i32(10).str("DateAndTime").i32(6);
    for (const char* m : {"year", "month", "day", "hour", "minute", "second"}) b.str(m);
    b.u8s({0, 0, 0, 0, 0, 0}).u8s({kInt32, kInt32, kInt32, kInt32, kInt32, kInt32}).i32(2);
    for (int i = 0; i < 6; ++i) b.i32(0);
    arrayOfClass(b, 11, 5, "Character");
    for (int id = 50; id <= 54; ++id) b.ref(id);

    // Chapters 12..17: chapter 0 unlocked, level 1 open in each.
    b.u8(5)
        .i32(12)
        .str("Chapters")
        .i32(2)
        .str("isUnlock")
        .str("unlockLevels")
        .u8s({0, 0, kBoolean, kInt32})
        .i32(2);
    b.u8(1).i32(1);
    for (int id = 13; id <= 17; ++id) b.classWithId(id, 12).u8(0).i32(1);
    // Vehicles 18..42: five lists of five, the first of each unlocked.
    b.u8(5).i32(18).str("PlayerBike").i32(1).str("isUnlock").u8s({0, kBoolean}).i32(2).u8(1);
    for (int id = 19; id <= 42; ++id) b.classWithId(id, 18).u8((id - 18) % 5 == 0 ? 1 : 0);
    // Guns 43..49: the first unlocked, 100 rounds each.
    b.u8(5).i32(43).str("PlayerGun").i32(2).str("isUnlock").str("Ammo").u8s({0, 0, kBoolean, kInt32}).i32(2);
    b.u8(1).i32(100);
    for (int id = 44; id <= 49; ++id) b.classWithId(id, 43).u8(0).i32(100);
    // Characters 50..54: the first unlocked.
    b.u8(5).i32(50).str("Character").i32(1).str("isUnlock").u8s({0, kBoolean}).i32(2).u8(1);
    for (int id = 51; id <= 54; ++id) b.classWithId(id, 50).u8(0);
    b.end();
    return b.s;
}

std::string hex(const std::string& s, std::size_t from, std::size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = from; i < s.size() && i < from + n; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        out += digits[c >> 4];
        out += digits[c & 15];
        out += ' ';
    }
    return out;
}

TEST(SaveFileGolden, TheDefaultRecordIsWrittenByteForByteAsTheFormatLaysItOut) {
    const std::string expected = defaultRecordByHand();
    const std::string written = patrol::GameDataCodec::encode(patrol::GameData::defaultRecord());
    std::size_t first = 0;
    while (first < expected.size() && first < written.size() && expected[first] == written[first]) ++first;
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_EQ(first, expected.size())
        << "first difference at byte " << first << "\nexpected: " << hex(expected, first, 24)
        << "\nwritten:  " << hex(written, first, 24);
}

TEST(SaveFileGolden, TheHandWrittenDefaultRecordReadsBackAsTheDefaultRecord) {
    const auto decoded = patrol::GameDataCodec::decode(defaultRecordByHand());
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(*decoded.data, patrol::GameData::defaultRecord());
}

}  // namespace
