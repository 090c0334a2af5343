// Every way a stream can be wrong is refused with what was wrong and where, never a crash.
#include <gtest/gtest.h>

#include <functional>

#include "platform/storage/nrbf/reader.hpp"
#include "support/nrbf_bytes.hpp"

namespace {

using namespace engine::nrbf;
using nrbf_test::Bytes;

// One faulty stream with the answer it must get. The table below holds one of these for each
// fault, and the test builds the bytes, reads them and compares.
struct Refusal {
    const char* name;
    // Writes the faulty stream into an empty buffer, header included, so a case can also leave the
    // header out.
    std::function<void(Bytes&)> build;
    const char* message;  // a part of the expected message
    // Where the fault must be placed, counted from the start of the stream. A bad field is placed
    // at its own first byte: a negative array length comes after the header, the record byte and
    // the id, so at 17 + 1 + 4 = 22. A reference with a missing or unsuitable target is placed at
    // the start of the record that holds it.
    std::size_t offset;
    // Default limits apply unless a case sets its own, as the size cap case does.
    ReadOptions options = {};
};

/// A class "C" in library 2 with one Int32 member "a", written after the header.
void smallClass(Bytes& b, std::int32_t id = 1) {
    // The record is 23 bytes long. After a header and this library it starts at 24, so whatever
    // follows it starts at 47, the offset the duplicate class case expects. Changing the names or
    // members here moves that offset.
    b.library(2, "L").u8(5).i32(id).str("C").i32(1).str("a").u8(0).u8(8).i32(2).i32(5);
}

// Makes options that differ from the defaults only in the size cap. A stream over the cap is
// reported at the cap itself, here byte 64.
ReadOptions capAt(std::size_t n) {
    ReadOptions o;
    o.maxBytes = n;
    return o;
}

// GoogleTest finds this function by the type of its argument and uses it to show the parameter.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

class NrbfRefusal : public ::testing::TestWithParam<Refusal> {};

// Checks the message by a part of its text but the offset exactly. Success ends the test at once,
// as there would be no error to examine.
TEST_P(NrbfRefusal, IsRefusedWithTheReasonAndOffset) {
    const Refusal& c = GetParam();
    Bytes b;
    c.build(b);
    const ReadResult r = read(b.s, c.options);
    ASSERT_FALSE(r) << c.name;
    EXPECT_NE(r.error.message.find(c.message), std::string::npos) << r.error.describe();
    EXPECT_EQ(r.error.offset, c.offset) << r.error.describe();
    // Searching backwards from position 0 can match only at the start, so this asks that the
    // description begins with the offset.
    EXPECT_EQ(r.error.describe().rfind("at byte " + std::to_string(c.offset) + ": ", 0), 0u);
}

// Offsets: the header is 17 bytes; library(2, "L") 7 more, so a record after both starts at 24.
const Refusal kRefusals[] = {
    {"Empty", [](Bytes&) {}, "truncated", 0},
    {"NoHeader", [](Bytes& b) { b.library(2, "L").end(); }, "does not start with a serialization header", 0},
    {"Version2", [](Bytes& b) { b.header(1, 2, 0).end(); }, "unsupported format version 2.0", 9},
    {"Version1_1", [](Bytes& b) { b.header(1, 1, 1).end(); }, "unsupported format version 1.1", 9},
    {"UnknownRecord", [](Bytes& b) { b.header(1).u8(19); }, "unknown record type 19", 17},
    {"UnknownRecordHigh", [](Bytes& b) { b.header(1).u8(200); }, "unknown record type 200", 17},
    {"MethodCall", [](Bytes& b) { b.header(1).u8(21).i32(0); }, "remoting record", 17},
    {"MethodReturn", [](Bytes& b) { b.header(1).u8(22).i32(0); }, "remoting record", 17},
    {"SecondHeader", [](Bytes& b) { b.header(1).header(1); }, "a second serialization header", 17},
    {"NullAtTopLevel", [](Bytes& b) { b.header(1).null().end(); }, "not allowed outside an object", 17},
    {"ReferenceAtTopLevel", [](Bytes& b) { b.header(1).ref(1).end(); }, "not allowed outside an object", 17},
    {"PrimitiveAtTopLevel", [](Bytes& b) { b.header(1).u8(8).u8(8).i32(1).end(); }, "not allowed outside",
     17},
    {"NullRunInAClass",
     [](Bytes& b) { b.header(1).u8(2).i32(1).str("S").i32(2).str("a").str("b").u8(13).u8(2).end(); },
     "allowed only among array elements", 32},
    {"PrimitiveForAClassMember",
     [](Bytes& b) {
         // The class says its one member is of class D. This record takes 24 bytes after the
         // header and library, so the member's value starts at 48.
         b.header(1).library(2, "L").u8(5).i32(1).str("C").i32(1).str("a").u8(4).str("D").i32(2).i32(2);
         // A well-formed Int32 record, wrong only because of the type declared for the member.
         b.u8(8).u8(8).i32(3).end();
     },
     "a primitive value where a Class is declared", 48},
    {"MessageEndInsideAnObject", [](Bytes& b) { b.header(1).u8(16).i32(1).i32(2).null().end(); },
     "still has 1 unread slots", 27},
    {"NegativeArrayLength", [](Bytes& b) { b.header(1).u8(16).i32(1).i32(-1).end(); }, "negative (-1)", 22},
    {"NegativeMemberCount", [](Bytes& b) { b.header(1).u8(2).i32(1).str("S").i32(-5).end(); },
     "negative (-5)", 24},
    {"NegativeRectangularLength",
     [](Bytes& b) { b.header(1).u8(7).i32(1).u8(2).i32(2).i32(3).i32(-2).u8(0).u8(8).end(); },
     "negative (-2)", 31},
    {"StringLongerThanTheStream", [](Bytes& b) { b.header(1).u8(6).i32(1).u8(0x7F).raw("abc"); },
     "exceeds the 3 bytes that remain", 22},
    {"BadSevenBitLength",
     [](Bytes& b) {
         // Four bytes with the top bit set give 28 bits and ask for a fifth, whose seven bits run
         // past what a 32-bit length can hold. The fault is placed where the length begins, not at
         // the fifth byte.
         b.header(1).u8(6).i32(1).u8s({0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
     },
     "not a valid 7-bit count", 22},
    {"PrimitiveArrayLongerThanTheStream",
     [](Bytes& b) { b.header(1).u8(15).i32(1).i32(1000).u8(8).i32(1).end(); },
     "array of 1000 Int32 values cannot fit", 17},
    {"MemberCountLongerThanTheStream", [](Bytes& b) { b.header(1).u8(2).i32(1).str("S").i32(100000).end(); },
     "member count 100000 cannot fit", 24},
    {"NullRunOfZero", [](Bytes& b) { b.header(1).u8(16).i32(1).i32(2).u8(13).u8(0).end(); },
     "a run of 0 nulls", 26},
    {"NullRunOfZeroLong", [](Bytes& b) { b.header(1).u8(16).i32(1).i32(2).u8(14).i32(0).end(); },
     "a run of 0 nulls", 26},
    {"NullRunLongerThanTheSlotsLeft",
     [](Bytes& b) { b.header(1).u8(16).i32(1).i32(2).null().u8(13).u8(2).end(); },
     "a run of 2 nulls where 1 elements are left", 27},
    {"NegativeNullRun", [](Bytes& b) { b.header(1).u8(16).i32(1).i32(2).u8(14).i32(-1).end(); },
     "a run of -1 nulls", 26},
    {"HugeArrayOfNulls",
     [](Bytes& b) { b.header(1).u8(16).i32(1).i32(2147483647).u8(14).i32(2147483647).end(); },
     "more than a stream of", 17},
    {"DuplicateObjectId", [](Bytes& b) { b.header(1).u8(6).i32(1).str("x").u8(6).i32(1).str("y").end(); },
     "object id 1 is used twice", 24},
    {"DuplicateClassId",
     [](Bytes& b) {
         // header() returns the buffer it wrote to, so the first class follows directly behind it
         // with the default id 1.
         smallClass(b.header(1));
         // The second class takes id 1 again. It has no members, which leaves the repeated id as
         // the thing to refuse.
         b.u8(5).i32(1).str("C").i32(0).i32(2).end();
     },
     "object id 1 is used twice", 47},
    {"DuplicateLibrary", [](Bytes& b) { b.header(1).library(2, "L").library(2, "M"); },
     "library id 2 is declared twice", 24},
    {"DanglingReference", [](Bytes& b) { b.header(1).u8(16).i32(1).i32(1).ref(99).end(); },
     "refers to object id 99, which the stream does not contain", 17},
    {"ObjectIdZero", [](Bytes& b) { b.header(0).u8(6).i32(0).str("x").end(); },
     "object id 0 is not a valid id", 17},
    {"MissingRoot", [](Bytes& b) { b.header(5).u8(6).i32(1).str("x").end(); }, "root object id 5", 1},
    {"StringMemberReferringToAClass",
     [](Bytes& b) {
         // The string member refers forward to object 2, so its type can be judged only after that
         // object has been read. The fault is then placed at byte 17, where the class holding the
         // member starts.
         b.header(1).u8(4).i32(1).str("S").i32(1).str("s").u8(1).ref(2);
         // Object 2 is a class with no members, complete and valid by itself.
         b.u8(2).i32(2).str("T").i32(0).end();
     },
     "declared String but refers to object id 2", 17},
    {"ArrayMemberReferringToAClass",
     [](Bytes& b) {
         // The member is declared by the name "X[]", an array of X. The library record puts the
         // start of this class at 24.
         b.header(1).library(2, "L").u8(5).i32(1).str("S").i32(1).str("list").u8(4).str("X[]").i32(2).i32(2);
         // Object 3 is a single X rather than an array of them, so the brackets in the declared
         // name have to count in the comparison.
         b.ref(3).u8(5).i32(3).str("X").i32(0).i32(2).end();
     },
     "declared Class X[] but refers to object id 3", 24},
    {"PrimitiveArrayOfAnotherType",
     [](Bytes& b) {
         // The type bytes 7 and 8 declare an array of Int32 for the member.
         b.header(1).u8(4).i32(1).str("S").i32(1).str("v").u8(7).u8(8).ref(2);
         // Type code 6 makes this an array holding one Double, whose eight bytes are all present.
         // It is the right kind of record with the wrong element type, which a check of the record
         // kind alone would let through.
         b.u8(15).i32(2).i32(1).u8(6).i64(0).end();
     },
     "declared PrimitiveArray", 17},
    {"InvalidUtf8InAClassName", [](Bytes& b) { b.header(1).u8(2).i32(1).str("C\xC3\x28").i32(0).end(); },
     "a class name is not valid UTF-8", 23},
    {"OverlongUtf8InAMemberName",
     [](Bytes& b) { b.header(1).u8(2).i32(1).str("C").i32(1).str("\xC0\x80").null().end(); },
     "a member name is not valid UTF-8", 29},
    {"SurrogateInALibraryName", [](Bytes& b) { b.header(1).library(2, "\xED\xA0\x80").end(); },
     "not valid UTF-8", 23},
    {"LargerThanTheCap", [](Bytes& b) { b.header(1).u8(6).i32(1).str(std::string(100, 'x')).end(); },
     "larger than the limit of 64", 64, capAt(64)},
    {"ClassWithIdBeforeItsClass", [](Bytes& b) { b.header(1).classWithId(1, 7).end(); },
     "class of object id 7, which has not been read", 17},
    {"UndeclaredLibrary", [](Bytes& b) { b.header(1).u8(5).i32(1).str("C").i32(0).i32(9).end(); },
     "library id 9 has not been declared", 28},
    {"BytesAfterTheEnd", [](Bytes& b) { b.header(1).u8(6).i32(1).str("x").end().u8(0); },
     "1 bytes follow the message end", 25},
    {"BooleanOtherThanZeroOrOne",
     [](Bytes& b) { b.header(1).u8(4).i32(1).str("S").i32(1).str("f").u8(0).u8(1).u8(2).end(); },
     "Boolean value 2 is neither 0 nor 1", 32},
    {"InvalidPrimitiveCode", [](Bytes& b) { b.header(1).u8(15).i32(1).i32(1).u8(4).end(); },
     "invalid primitive type 4", 26},
    {"StringAsAPrimitive", [](Bytes& b) { b.header(1).u8(15).i32(1).i32(1).u8(18).end(); },
     "invalid primitive type 18", 26},
    {"InvalidBinaryType", [](Bytes& b) { b.header(1).u8(4).i32(1).str("S").i32(1).str("f").u8(9).end(); },
     "invalid binary type 9", 30},
    {"InvalidArrayKind", [](Bytes& b) { b.header(1).u8(7).i32(1).u8(6).end(); }, "invalid array kind 6", 22},
    {"RankZero", [](Bytes& b) { b.header(1).u8(7).i32(1).u8(2).i32(0).end(); }, "invalid rank 0", 23},
    {"SingleArrayOfRankTwo", [](Bytes& b) { b.header(1).u8(7).i32(1).u8(0).i32(2).end(); }, "invalid rank 2",
     23},
};

// Each case runs as a test of its own under its name. GoogleTest needs those names to be unique
// and made of letters, digits and underscores, so a new case must follow that.
INSTANTIATE_TEST_SUITE_P(EveryFault, NrbfRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
