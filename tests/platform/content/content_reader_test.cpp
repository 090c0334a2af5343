// The one reader of the content files: each bad document gives one "FILE.entry.field: reason"
// line (or "FILE: reason" when no field holds the fault), never an exception.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/content/content_reader.hpp"
#include "support/scratch_dir.hpp"

namespace {

using engine::content::readContent;
using engine::content::Reader;

// A small table: {"speed": 0..10, "count": 1..5, "spots": {NAME: [x, y, z]}}.
std::string readSample(const std::string& text) {
    return readContent("t.json", text, [](const Reader& root) {
        root.expectObject();
        root.number("speed", std::nullopt, 0.0f, 10.0f);
        root.integer("count", 1, 5);
        for (const auto& [name, spot] : root.child("spots").members()) {
            if (name.empty()) root.fail("spots", "a spot name is empty");
            if (!spot.isArray()) spot.fail("", "expected [x, y, z]");
        }
    });
}

TEST(ContentReader, EachBadDocumentGivesOneLineNamingItsPlace) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"speed": 1, "count": 2, "spots": {"a": [0, 0, 0]}})", ""},
        {R"([])", "t.json: expected an object"},
        {R"({"count": 2, "spots": {}})", "t.json.speed: missing"},
        {R"({"speed": 11, "count": 2, "spots": {}})", "t.json.speed: must be between 0 and 10, not 11"},
        {R"({"speed": 1, "count": 2.5, "spots": {}})", "t.json.count: expected a whole number"},
        // Too large for a signed number: out of range, not wrapped round to a small one.
        {R"({"speed": 1, "count": 18446744073709551615, "spots": {}})",
         "t.json.count: must be between 1 and 5"},
        {R"({"speed": 1, "count": 2, "spots": []})", "t.json.spots: expected an object"},
        {R"({"speed": 1, "count": 2, "spots": {"a": 3}})", "t.json.spots.a: expected [x, y, z]"},
        {R"({"speed": 1, "count": 2, "spots": {"": [0, 0, 0]}})", "t.json.spots: a spot name is empty"},
        // A literal no double holds fails while parsing, before any field is read.
        {R"({"speed": 1e999, "count": 2, "spots": {}})",
         "t.json: a number is out of range ([json.exception.out_of_range.406] number overflow parsing "
         "'1e999')"},
    };
    for (const Case& c : cases) EXPECT_EQ(readSample(c.json), c.error) << c.json;
    EXPECT_EQ(readSample("{").rfind("t.json: not valid JSON (", 0), 0u);
}

TEST(ContentReader, AFileThatCannotBeReadIsNamedByItsPath) {
    testing_support::ScratchDir dir;
    const auto nothing = [](const Reader&) {};
    EXPECT_EQ(engine::content::readContentFile(dir.file("absent.json"), nothing),
              dir.file("absent.json") + ": no such file");
    std::ofstream(dir.file("big.json")) << "{\"a\": \"" << std::string(100, 'x') << "\"}";
    EXPECT_EQ(engine::content::readContentFile(dir.file("big.json"), nothing, 64),
              dir.file("big.json") + ": is larger than 64 bytes");
    EXPECT_EQ(engine::content::readContentFile(dir.file("big.json"), nothing), "");
}

}  // namespace
