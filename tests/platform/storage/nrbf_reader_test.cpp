// The reader on streams that use the record kinds and orders our writer never produces: system
// classes, untyped members, strings, every primitive, multi-dimensional arrays, objects written
// in place, forward references, null runs and deep nesting.
#include <gtest/gtest.h>

#include "platform/storage/nrbf/reader.hpp"
#include "platform/storage/nrbf/writer.hpp"
#include "support/nrbf_bytes.hpp"

namespace {

using namespace engine::nrbf;
using nrbf_test::Bytes;

// A failed read is reported with the reader's own message and an empty graph is returned.
Graph mustRead(const std::string& bytes, const ReadOptions& options = {}) {
    ReadResult r = read(bytes, options);
    EXPECT_TRUE(r) << r.error.describe();
    return r ? std::move(*r.graph) : Graph{};
}

/// A print of the graph from the root, independent of object ids and record kinds.
std::string describe(const Graph& g, const Object& o, int depth = 0) {
    // References may form a cycle, so the print gives up below a fixed depth rather than recurse
    // for ever.
    if (depth > 16) return "...";
    std::string out;
    switch (o.kind) {
        case Object::Kind::String:
            return "\"" + g.textOf(o) + "\"";
        case Object::Kind::Class:
            out = g.classOf(o).name + "{";
            break;
        case Object::Kind::Array:
            out = "[";
            break;
    }
    // Class members and array elements share this loop, since both are a run of values. An array
    // with several dimensions prints as one flat list, so its shape has to be checked separately.
    for (std::uint32_t i = 0; i < o.count; ++i) {
        if (i > 0) out += ",";
        if (o.kind == Object::Kind::Class) out += g.classOf(o).memberNames[i] + "=";
        const Value& v = g.value(o, i);
        if (v.isNull()) {
            out += "null";
        } else if (v.isReference()) {
            out += describe(g, g.target(v), depth + 1);
        } else if (v.primitive == PrimitiveType::Char || v.primitive == PrimitiveType::Decimal) {
            // For these two kinds the bits are an index into the graph's texts, not the value
            // itself.
            out += std::string(toString(v.primitive)) + ":" + g.texts[v.bits];
        } else {
            // The remaining kinds print their raw bits as an integer: a Single of 1.5 shows as
            // 1069547520.
            out += std::string(toString(v.primitive)) + ":" + std::to_string(v.asInt64());
        }
    }
    return out + (o.kind == Object::Kind::Class ? "}" : "]");
}
std::string describe(const Graph& g) {
    return describe(g, g.rootObject());
}

/// Writing a graph that was read and reading it again gives the same graph.
void expectRoundTrip(const Graph& g) {
    // Compares the two prints, since object ids may differ after writing. The print leaves out
    // array bounds and library names, so a loss of those is not noticed here.
    const WriteResult w = write(g);
    ASSERT_TRUE(w) << w.error;
    const Graph again = mustRead(w.bytes);
    EXPECT_EQ(describe(again), describe(g));
}

TEST(NrbfReader, ReadsASystemClassWithAPrimitiveArrayMember) {
    Bytes b;
    b.header(1);
    // Record 4 is a system class with typed members: its id, name and three member names, then one
    // type byte each (a primitive array and two primitives) and Int32 as the detail of all three.
    b.u8(4).i32(1).str("System.Collections.Generic.List`1[[System.Int32, mscorlib]]").i32(3);
    b.str("_items").str("_size").str("_version").u8s({7, 0, 0}).u8s({8, 8, 8});
    // The array member refers forward to object 2, which follows as the next record. It has four
    // slots although the size member says 3, and all four must be kept.
    b.ref(2).i32(3).i32(7);
    b.u8(15).i32(2).i32(4).u8(8).i32(10).i32(-20).i32(30).i32(0);
    b.end();
    const Graph g = mustRead(b.s);
    EXPECT_EQ(describe(g),
              "System.Collections.Generic.List`1[[System.Int32, "
              "mscorlib]]{_items=[Int32:10,Int32:-20,Int32:30,Int32:0],"
              "_size=Int32:3,_version=Int32:7}");
    EXPECT_TRUE(g.classes[0].system);
    expectRoundTrip(g);
}

TEST(NrbfReader, ReadsStringsInPlaceByReferenceAndInStringArrays) {
    Bytes b;
    b.header(1);
    b.u8(17).i32(1).i32(4);
    b.u8(6).i32(2).str("polis");
    // The second slot refers back to the string written in the first, so the same text must come
    // out twice.
    b.ref(2).null();
    b.u8(6).i32(3).str("\xC3\xA9t\xC3\xA9");
    b.end();
    const Graph g = mustRead(b.s);
    EXPECT_EQ(describe(g), "[\"polis\",\"polis\",null,\"\xC3\xA9t\xC3\xA9\"]");
    expectRoundTrip(g);
}

TEST(NrbfReader, ReadsEveryPrimitiveTypeAsATypedMember) {
    Bytes b;
    b.header(1);
    // An object array of 14 slots, each filled by a primitive record that carries its own type
    // code before the value.
    b.u8(16).i32(1).i32(14);
    b.u8s({8, 1, 1}).u8s({8, 2, 200}).u8s({8, 3, 0xC3, 0xA9}).u8s({8, 5}).str("1.5");
    b.u8s({8, 6}).le(0x3FF8000000000000ull, 8).u8s({8, 7}).i16(-2).u8s({8, 9}).i64(-5000000000);
    b.u8s({8, 10, 0xFF}).u8s({8, 11}).le(0x3FC00000, 4).u8s({8, 12}).i64(600000000);
    b.u8s({8, 13}).i64(0x08D0000000000000).u8s({8, 14}).le(65535, 2).u8s({8, 15}).le(4000000000u, 4);
    b.u8s({8, 16}).le(1, 8);
    b.end();
    const Graph g = mustRead(b.s);
    EXPECT_EQ(
        describe(g),
        "[Boolean:1,Byte:200,Char:\xC3\xA9,Decimal:1.5,Double:4609434218613702656,Int16:-2,Int64:-5000000000,"
        "SByte:-1,Single:1069547520,TimeSpan:600000000,DateTime:635007547459239936,UInt16:65535,"
        "UInt32:4000000000,UInt64:1]");
    expectRoundTrip(g);
}

TEST(NrbfReader, ReadsRectangularAndOffsetArraysOfRawPrimitives) {
    Bytes b;
    b.header(1);
    // Record 7 with kind 2 is a rectangular array: two dimensions of 2 and 3, holding raw Int32
    // values, so six numbers follow with no record bytes between them.
    b.u8(7).i32(1).u8(2).i32(2).i32(2).i32(3).u8(0).u8(8);
    for (int i = 1; i <= 6; ++i) b.i32(i);
    b.end();
    Graph g = mustRead(b.s);
    EXPECT_EQ(describe(g), "[Int32:1,Int32:2,Int32:3,Int32:4,Int32:5,Int32:6]");
    EXPECT_EQ(g.arrayOf(g.rootObject()).lengths, (engine::nrbf::Extents{2, 3}));
    expectRoundTrip(g);

    Bytes off;
    // Kind 3 has one dimension with a lower bound: two Booleans whose first index is 5.
    off.header(1).u8(7).i32(1).u8(3).i32(1).i32(2).i32(5).u8(0).u8(1).u8s({1, 0}).end();
    g = mustRead(off.s);
    EXPECT_EQ(g.arrayOf(g.rootObject()).lowerBounds, (engine::nrbf::Extents{5}));
    expectRoundTrip(g);

    // More dimensions than an array keeps in place, with their lower bounds.
    Bytes deep;
    // Kind 5 is rectangular with lower bounds. The four lengths 2, 1, 2 and 1 multiply to four
    // values, and the four bounds come after all the lengths.
    deep.header(1).u8(7).i32(1).u8(5).i32(4).i32(2).i32(1).i32(2).i32(1);
    deep.i32(-1).i32(0).i32(7).i32(9).u8(0).u8(1).u8s({1, 0, 0, 1}).end();
    g = mustRead(deep.s);
    const ArrayInfo& a = g.arrayOf(g.rootObject());
    EXPECT_EQ(a.lengths, (engine::nrbf::Extents{2, 1, 2, 1}));
    EXPECT_EQ(a.lowerBounds, (engine::nrbf::Extents{-1, 0, 7, 9}));
    EXPECT_EQ(describe(g), "[Boolean:1,Boolean:0,Boolean:0,Boolean:1]");
    expectRoundTrip(g);
    // Extents of this size must survive a copy of the graph. The reference a still points into g,
    // so g must not be assigned again before the comparison.
    const Graph copy = g;
    EXPECT_EQ(copy.arrayOf(copy.rootObject()).lengths, a.lengths);
}

TEST(NrbfReader, ResolvesForwardReferencesObjectsInPlaceAndNullRuns) {
    Bytes b;
    b.header(10);
    b.library(3, "Some.Library, Version=9.9.9.9");
    // A jagged array whose elements come in place, by forward reference and as null runs.
    b.u8(7).i32(10).u8(1).i32(1).i32(6).u8(2);
    b.u8(15).i32(11).i32(1).u8(8).i32(42);
    b.ref(12);
    // The six slots are used up as 1 in place, 1 reference, 2 nulls from the short run, 1 from the
    // long run and 1 object.
    b.u8(13).u8(2);
    b.u8(14).i32(1);
    // The node's member refers to id -7, which shows that negative ids are valid and may be used
    // before they are defined.
    b.u8(5).i32(13).str("Node").i32(1).str("next").u8(4).str("Node").i32(3).i32(3).ref(-7);
    b.u8(15).i32(12).i32(0).u8(8);
    // Record 1 takes its members from the class of object 13 instead of describing them again.
    b.u8(1).i32(-7).i32(13).null();
    b.end();
    const Graph g = mustRead(b.s);
    EXPECT_EQ(describe(g), "[[Int32:42],[],null,null,null,Node{next=Node{next=null}}]");
}

TEST(NrbfReader, ReadsUntypedClassesAndALibraryDeclaredBetweenMembers) {
    Bytes b;
    b.header(1);
    b.u8(2).i32(1).str("System.Tuple").i32(2).str("m_Item1").str("m_Item2");
    // In an untyped class each value is a full record, so the number brings its own type code.
    b.u8(8).u8(8).i32(5);
    // A library record here fills no member; the class after it is still the second item.
    b.library(4, "Elsewhere");
    b.u8(3).i32(2).str("Inner").i32(1).str("flag").i32(4).u8(8).u8(1).u8(1);
    b.end();
    const Graph g = mustRead(b.s);
    EXPECT_EQ(describe(g), "System.Tuple{m_Item1=Int32:5,m_Item2=Inner{flag=Boolean:1}}");
    EXPECT_FALSE(g.classes[0].typed);
    EXPECT_EQ(g.libraryOf(g.classes[1]), "Elsewhere");
    expectRoundTrip(g);
}

TEST(NrbfReader, ReadsNestingFarDeeperThanAnyCallStackWithoutRecursion) {
    constexpr int kDepth = 200000;
    Bytes b;
    b.header(1);
    // Each array holds one slot, and the next array is written straight into it, so all of them
    // are open at once when the null arrives.
    for (int i = 1; i <= kDepth; ++i) b.u8(16).i32(i).i32(1);
    b.null();
    b.end();
    ReadOptions options;
    // Raises or lowers the size cap to exactly this stream, which must still be accepted.
    options.maxBytes = b.s.size();
    const Graph g = mustRead(b.s, options);
    EXPECT_EQ(g.objects.size(), static_cast<std::size_t>(kDepth));
    const Object* o = &g.rootObject();
    int depth = 1;
    // Walks down in a loop, because a recursive walk would meet the same stack limit the reader
    // has to avoid.
    while (g.value(*o, 0).isReference()) {
        o = &g.target(g.value(*o, 0));
        ++depth;
    }
    EXPECT_EQ(depth, kDepth);
}

TEST(NrbfReader, RefusesEveryTruncationOfAValidStreamWithItsOffset) {
    Bytes b;
    b.header(1).library(2, "L");
    b.u8(5).i32(1).str("C").i32(2).str("a").str("b").u8s({0, 1}).u8(8).i32(2).i32(9);
    b.u8(6).i32(3).str("text").end();
    // The full stream must read well, or the failures below would prove nothing about the cuts.
    ASSERT_TRUE(read(b.s));
    // Covers each shorter length from zero up to one byte less than the whole. The fault may not
    // be placed beyond the end of the prefix.
    for (std::size_t n = 0; n < b.s.size(); ++n) {
        const ReadResult r = read(std::string_view(b.s).substr(0, n));
        ASSERT_FALSE(r) << "prefix of " << n << " bytes";
        EXPECT_LE(r.error.offset, n) << r.error.describe();
        EXPECT_NE(r.error.message.find("truncated"), std::string::npos) << n << ": " << r.error.describe();
    }
}

}  // namespace
