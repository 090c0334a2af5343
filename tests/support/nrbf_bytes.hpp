#pragma once
// Writes MS-NRBF streams by hand for the tests: each call appends the bytes of one field, so a
// test spells out a stream record by record exactly as the format lays it out.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace nrbf_test {

struct Bytes {
    std::string s;

    Bytes& u8(std::uint8_t v) {
        s.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes& u8s(std::initializer_list<std::uint8_t> vs) {
        for (auto v : vs) u8(v);
        return *this;
    }
    Bytes& i16(std::int16_t v) { return le(static_cast<std::uint16_t>(v), 2); }
    Bytes& i32(std::int32_t v) { return le(static_cast<std::uint32_t>(v), 4); }
    Bytes& i64(std::int64_t v) { return le(static_cast<std::uint64_t>(v), 8); }
    Bytes& le(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    /// LengthPrefixedString: 7-bit length, then UTF-8.
    Bytes& str(std::string_view text) {
        auto n = static_cast<std::uint32_t>(text.size());
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            if (n != 0) b |= 0x80;
            u8(b);
        } while (n != 0);
        s.append(text);
        return *this;
    }
    Bytes& raw(std::string_view bytes) {
        s.append(bytes);
        return *this;
    }

    // Whole records that the tests use again and again.
    Bytes& header(std::int32_t root, std::int32_t major = 1, std::int32_t minor = 0) {
        return u8(0).i32(root).i32(-1).i32(major).i32(minor);
    }
    Bytes& library(std::int32_t id, std::string_view name) { return u8(12).i32(id).str(name); }
    Bytes& ref(std::int32_t id) { return u8(9).i32(id); }
    Bytes& null() { return u8(10); }
    Bytes& end() { return u8(11); }
    Bytes& classWithId(std::int32_t id, std::int32_t metadata) { return u8(1).i32(id).i32(metadata); }
};

}  // namespace nrbf_test
