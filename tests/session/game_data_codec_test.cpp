#include "session/game_data_codec.hpp"

#include <gtest/gtest.h>

#include "support/nrbf_bytes.hpp"

namespace {

using nrbf_test::Bytes;
using patrol::GameData;
using patrol::GameDataCodec;

// A GameData laid out as no writer of ours would: the root comes last under a foreign library,
// members are untyped and in another order, two members are missing and one is unknown,
// elements are written in place, by forward reference and as null runs.
std::string foreignArrangement() {
    Bytes b;
    b.header(100).library(7, "Whatever.Lib, Version=3.0.0.0");
    // chapters: id 5, a zero-based offset array of four.
    b.u8(7).i32(5).u8(3).i32(1).i32(4).i32(0).u8(4).str("Chapters").i32(7);
    b.u8(3).i32(50).str("Chapters").i32(2).str("unlockLevels").str("isUnlock").i32(7);
    b.u8s({8, 8}).i32(9).u8s({8, 1, 1});
    b.u8(13).u8(1);
    b.u8(1).i32(-51).i32(50).u8s({8, 8}).i32(2).u8s({8, 1, 0});
    b.ref(60);
    // The root, untyped.
    b.u8(3)
        .i32(100)
        .str("GameData")
        .i32(6)
        .str("coins")
        .str("chapters")
        .str("isConsentAccept")
        .str("futureField");
    b.str("Guns").str("oldDate").i32(7);
    b.u8s({8, 8}).i32(2500).ref(5).u8s({8, 1, 1}).u8(6).i32(101).str("ignored");
    b.library(8, "Another");
    b.u8(16).i32(102).i32(0);  // Guns: an object array is not a PlayerGun array
    b.null();
    b.u8(5)
        .i32(60)
        .str("Chapters")
        .i32(2)
        .str("isUnlock")
        .str("unlockLevels")
        .u8s({0, 0, 1, 8})
        .i32(7)
        .u8(0)
        .i32(20);
    b.end();
    return b.s;
}

TEST(GameDataCodec, RefusesAnObjectArrayWhereAListOfGunsIsDeclared) {
    const auto d = GameDataCodec::decode(foreignArrangement());
    ASSERT_FALSE(d);
    EXPECT_NE(d.error.find("member Guns of GameData"), std::string::npos) << d.error;
}

TEST(GameDataCodec, ReadsAnyLegalArrangementByMemberName) {
    std::string bytes = foreignArrangement();
    // The same stream with Guns a proper PlayerGun array of one unlocked gun.
    Bytes guns;
    guns.u8(7).i32(102).u8(0).i32(1).i32(1).u8(4).str("PlayerGun").i32(8);
    guns.u8(5)
        .i32(103)
        .str("PlayerGun")
        .i32(2)
        .str("isUnlock")
        .str("Ammo")
        .u8s({0, 0, 1, 8})
        .i32(8)
        .u8(1)
        .i32(12);
    Bytes old;
    old.u8(16).i32(102).i32(0);
    bytes.replace(bytes.find(old.s), old.s.size(), guns.s);
    const auto d = GameDataCodec::decode(bytes);
    ASSERT_TRUE(d) << d.error;
    const GameData& g = *d.data;
    EXPECT_EQ(g.coins, 2500);
    EXPECT_TRUE(g.isConsentAccept);
    EXPECT_FALSE(g.isFirstTime);  // missing: the default
    EXPECT_FALSE(g.Hele.has_value());
    ASSERT_TRUE(g.chapters);
    ASSERT_EQ(g.chapters->size(), 4u);
    EXPECT_EQ((*g.chapters)[0], (patrol::Chapters{true, 9}));
    EXPECT_FALSE((*g.chapters)[1].has_value());
    EXPECT_EQ((*g.chapters)[2], (patrol::Chapters{false, 2}));
    EXPECT_EQ((*g.chapters)[3], (patrol::Chapters{false, 20}));
    ASSERT_TRUE(g.Guns);
    EXPECT_EQ((*g.Guns)[0], (patrol::PlayerGun{true, 12}));
    EXPECT_FALSE(g.oldDate.has_value());
}

struct Tamper {
    const char* name;
    std::string find;
    std::string replace;
    const char* message;
};

void PrintTo(const Tamper& t, std::ostream* os) {
    *os << t.name;
}

class GameDataRefusal : public ::testing::TestWithParam<Tamper> {};

// Each case changes a few bytes of a good file to something that is still valid MS-NRBF but
// is not a GameData the game can use.
TEST_P(GameDataRefusal, IsRefusedWithTheReason) {
    const Tamper& t = GetParam();
    std::string bytes = GameDataCodec::encode(GameData::defaultRecord());
    const auto at = bytes.find(t.find);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, t.find.size(), t.replace);
    const auto d = GameDataCodec::decode(bytes);
    ASSERT_FALSE(d) << t.name;
    EXPECT_NE(d.error.find(t.message), std::string::npos) << d.error;
}

const std::string kFirstChapter(
    "\x05\x0c\x00\x00\x00\x08"
    "Chapters",
    14);

INSTANTIATE_TEST_SUITE_P(
    EveryWrongClass, GameDataRefusal,
    ::testing::Values(
        Tamper{"RootOfAnotherClass", "GameData", "SaveData", "of class \"SaveData\", not GameData"},
        // The chapters array made an array of another class.
        Tamper{"ListOfAnotherClass",
               "\x08"
               "Chapters\x02",
               "\x08"
               "Chapterz\x02",
               "member chapters of GameData (object id 1) is not a single-dimension array of Chapters"},
        // The chapter objects under another class name.
        Tamper{"ElementOfAnotherClass", kFirstChapter, kFirstChapter.substr(0, 13) + "z",
               "element 0 of member chapters of GameData (object id 1) is not a Chapters"},
        // oldDate made to point at the chapters array.
        Tamper{"MemberReferringToAnArray", std::string("\x09\x0a\x00\x00\x00", 5),
               std::string("\x09\x03\x00\x00\x00", 5),
               "declared Class DateAndTime but refers to object id 3"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(GameDataCodec, RefusesAMemberOfTheRightNameButAnotherPrimitiveType) {
    Bytes b;
    b.header(1).library(2, "L");
    b.u8(3).i32(1).str("GameData").i32(1).str("coins").i32(2).u8s({8, 9}).i64(5).end();
    const auto d = GameDataCodec::decode(b.s);
    ASSERT_FALSE(d);
    EXPECT_NE(d.error.find("member coins of GameData (object id 1) is not an Int32"), std::string::npos)
        << d.error;
}

TEST(GameDataCodec, RefusesAStreamThatIsNotMsNrbfWithTheOffset) {
    const auto d = GameDataCodec::decode("not a save file");
    ASSERT_FALSE(d);
    EXPECT_EQ(d.error.rfind("at byte 0: ", 0), 0u) << d.error;
}

TEST(GameDataCodec, WritesAndReadsBackEveryShapeOfRecord) {
    GameData d = GameData::defaultRecord();
    d.coins = -1;
    d.Cars.reset();
    (*d.Bikes)[3].reset();
    d.character = patrol::RecordList<patrol::Character>{};
    d.oldDate.reset();
    const auto back = GameDataCodec::decode(GameDataCodec::encode(d));
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back.data, d);
}

}  // namespace
