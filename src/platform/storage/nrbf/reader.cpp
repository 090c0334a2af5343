/*
 * Parses a byte stream into a Graph in one forward pass, then turns stream ids into object indices
 * in a second step. Parser::run() reads the header and drives a stack of frames, one for each
 * object whose slots are still unread, so nested objects do not use the call stack. While reading,
 * a reference value holds the id from the stream, because its target may come later; resolve()
 * replaces it with an index and checks it against the declared type. Any violation throws a
 * Failure with a byte offset, which read() turns into the result's error. Counts from the stream
 * are checked against the remaining bytes or a slot budget before memory is set aside for them.
 */
#include "platform/storage/nrbf/reader.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>
#if __has_include(<memory_resource>)
#include <memory_resource>
#endif

namespace engine::nrbf {

std::string Error::describe() const {
    return "at byte " + std::to_string(offset) + ": " + message;
}

// Works in two passes: a quick one that proves pure ASCII, and a decoding one that runs only when
// some byte has its top bit set. Empty text is valid.
bool isValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    // Names are almost always ASCII, which is valid as it stands.
    std::uint64_t high = 0;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + at, 8);
        // All words are folded into one and tested once at the end, which keeps a branch out of
        // the loop. A top bit set in any byte survives the OR.
        high |= word;
    }
    // The last seven or fewer bytes land in the lowest byte of the fold, which the mask covers
    // too.
    for (; at < text.size(); ++at) high |= p[at];
    if ((high & 0x8080808080808080ull) == 0) return true;
    while (p < end) {
        // Skip eight ASCII bytes at a time.
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if ((word & 0x8080808080808080ull) != 0) break;
            p += 8;
        }
        if (p == end) break;
        const unsigned c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        std::uint32_t cp = 0;
        // C0 and C1 are missing on purpose: they could only start a two-byte form of an ASCII
        // character. Leads above F4 would go past 10FFFF, and 80 to BF are continuation bytes, so
        // all of these end in the refusal below.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The sequence needs extra + 1 bytes including its lead, so a text cut off in the middle
        // of a character is refused before p[i] is read.
        if (end - p <= extra) return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits. E2 82 AC starts as 2, becomes 82 hex and ends
            // as 20AC, the euro sign.
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Refuses code points written longer than necessary, such as E0 80 80 for zero, and
        // four-byte values outside 10000 to 10FFFF. Two-byte forms need no test here, as the lead
        // range already excludes the short ones.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
        // Surrogates are halves of UTF-16 pairs and have no valid UTF-8 form.
        if (cp >= 0xD800 && cp <= 0xDFFF) return false;
        p += extra + 1;
    }
    return true;
}

namespace {

#if __has_include(<memory_resource>)
using ScratchResource = std::pmr::monotonic_buffer_resource;
template <class T>
using ScratchVector = std::pmr::vector<T>;
#else
// Emscripten's libc++ has no memory resources: there the parser's bookkeeping uses the heap.
struct ScratchResource {
    // Takes and ignores the buffer arguments so that Parser's member initialisers compile
    // unchanged with either variant.
    ScratchResource(void*, std::size_t) {}
};
template <class T>
struct ScratchVector : std::vector<T> {
    // The resource pointer is dropped; the plain vector base allocates from the heap.
    explicit ScratchVector(ScratchResource*) {}
};
#endif

// The exception that fail() throws and read() catches. It lets deeply nested read helpers give up
// without passing an error back through every return value.
struct Failure {
    Error error;
};

/// Stream ids to indices. A stream declares a handful of libraries and classes, so the first
/// few are kept in a short list; a hostile stream may declare thousands, so past that point
/// they go to a hash table.
class IdTable {
public:
    // Marks an absent id, so it can never be stored as a real index.
    static constexpr std::uint32_t kNone = UINT32_MAX;

    std::uint32_t find(std::int32_t id) const {
        // Once the hash table holds anything it holds everything, so the short list is no longer
        // looked at.
        if (!hashed_.empty()) {
            const auto it = hashed_.find(id);
            return it == hashed_.end() ? kNone : it->second;
        }
        for (std::size_t i = 0; i < count_; ++i) {
            if (small_[i].id == id) return small_[i].index;
        }
        return kNone;
    }
    /// False when `id` is already present.
    bool insert(std::int32_t id, std::uint32_t index) {
        // The first entry for an id wins and stays unchanged; callers turn false into a "declared
        // twice" or "used twice" error.
        if (find(id) != kNone) return false;
        if (hashed_.empty() && count_ < small_.size()) {
            small_[count_++] = {id, index};
            return true;
        }
        if (hashed_.empty()) {
            // The seventeenth id triggers the move: the sixteen listed entries are copied over
            // before the new one is added, otherwise find() would lose them.
            for (std::size_t i = 0; i < count_; ++i) hashed_.emplace(small_[i].id, small_[i].index);
        }
        hashed_.emplace(id, index);
        return true;
    }

private:
    struct Entry {
        std::int32_t id;
        std::uint32_t index;
    };
    std::array<Entry, 16> small_{};
    std::size_t count_ = 0;
    std::unordered_map<std::int32_t, std::uint32_t> hashed_;
};

/// An object whose slots are still being read.
struct Frame {
    // Index into Graph::objects rather than a pointer, because that vector grows while frames are
    // open.
    std::uint32_t object;
    // The next slot to read, counted from the object's first value. The frame is finished when it
    // equals count.
    std::uint32_t next;
    std::uint32_t count;
};

/// primitiveSize by code, for the value loop.
constexpr auto kPrimitiveSize = [] {
    // Has 32 entries, so a code masked with 1F always lands inside the table; codes that
    // primitiveSize() does not know get 0.
    std::array<std::uint8_t, 32> sizes{};
    for (std::size_t code = 0; code < sizes.size(); ++code)
        sizes[code] = static_cast<std::uint8_t>(primitiveSize(static_cast<PrimitiveType>(code)));
    return sizes;
}();

// A single-use parser: construct it, call run() once, and the graph is moved out. It keeps a view
// of the input and a reference to the options, so both must outlive it. Between reads pos_ never
// exceeds the input size, which is what makes every "size minus pos_" below free of wrap-around.
class Parser {
public:
    Parser(std::string_view in, const ReadOptions& options) : in_(in), options_(options) {
        // The limit on value slots for the whole stream. Runs of nulls let a few bytes stand for
        // many slots, so slots cannot be bounded by bytes alone. If maxSlotsPerByte were 4, a
        // 100-byte stream could have 4 * 100 + 1024 = 1424 slots. addObject() enforces it.
        budget_ = options.maxSlotsPerByte * in.size() + 1024;
        // Every object takes at least five bytes of the stream and every slot at least one
        // (null runs aside), so these reservations never exceed what the input can justify.
        const std::size_t objects = std::min<std::size_t>(in.size() / 5, 1u << 16);
        graph_.objects.reserve(objects);
        offsets_.reserve(objects);
        ids_.reserve(objects);
        graph_.values.reserve(std::min<std::size_t>(in.size() / 2, 1u << 18));
        // A class record takes at least ten bytes and an array record nine; a few of each are
        // reserved so a small stream does not grow these one by one.
        graph_.classes.reserve(std::min<std::size_t>(in.size() / 10, 8));
        graph_.arrays.reserve(std::min<std::size_t>(in.size() / 9, 8));
        frames_.reserve(std::min<std::size_t>(in.size() / 5, 16));
    }

    Graph run() {
        readHeader();
        for (;;) {
            if (!frames_.empty()) {
                Frame& top = frames_.back();
                // A frame is popped only when control comes back here, so a parent whose last slot
                // held a nested object is finished after that object.
                if (top.next == top.count) {
                    frames_.pop_back();
                } else {
                    // Passed as an index because reading slots can push frames and move the
                    // vector, which would leave top dangling.
                    readSlots(frames_.size() - 1);
                }
                continue;
            }
            // The offset of the record's first byte, taken before the type is consumed, so errors
            // point at the record and not into it.
            const std::size_t at = pos_;
            const auto type = readByte("a record type");
            // The end is accepted only with an empty frame stack; inside an object, readSlot()
            // reports the same record as an error.
            if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
            if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                readLibrary();
                continue;
            }
            if (!readObjectRecord(type, at)) {
                fail(at, recordName(type) + " is not allowed outside an object");
            }
        }
        if (pos_ != in_.size() && !options_.allowTrailingBytes) {
            fail(pos_, std::to_string(in_.size() - pos_) + " bytes follow the message end");
        }
        // Must wait until every record has been read, since references may point forward to
        // objects that come later in the stream.
        resolve();
        return std::move(graph_);
    }

private:
    [[noreturn, gnu::cold, gnu::noinline]] void fail(std::size_t at, std::string message) const {
        throw Failure{Error{at, std::move(message)}};
    }

    static std::string recordName(std::uint8_t type) {
        // Codes 18 to 20 have no name in RecordType, so they are shown as plain numbers, like
        // those above 22.
        const bool known = type <= 17 || type == 21 || type == 22;
        if (!known) return "record type " + std::to_string(type);
        return std::string("record ") + toString(static_cast<RecordType>(type));
    }

    // --- Raw reads ----------------------------------------------------------------------
    void need(std::size_t n, const char* what) const {
        // Written as a subtraction because pos_ + n could wrap for a huge n, whereas size - pos_
        // cannot go below zero.
        if (in_.size() - pos_ < n) [[unlikely]]
            truncated(n, what);
    }
    [[noreturn, gnu::cold, gnu::noinline]] void truncated(std::size_t n, const char* what) const {
        fail(pos_, std::string("truncated: ") + what + " needs " + std::to_string(n) + " bytes, " +
                       std::to_string(in_.size() - pos_) + " remain");
    }
    std::uint8_t readByte(const char* what) {
        need(1, what);
        return static_cast<std::uint8_t>(in_[pos_++]);
    }
    /// The little-endian value of the sizeof(U) bytes at the read position, already checked.
    template <class U>
    U load() const {
        U v;
        // Copied with memcpy because values in the stream are not aligned for their type.
        std::memcpy(&v, in_.data() + pos_, sizeof v);
        // On a big-endian machine the bytes 01 00 00 00 load as 1000000 hex; the loop reverses
        // them and yields 1.
        if constexpr (std::endian::native != std::endian::little) {
            U swapped = 0;
            for (std::size_t i = 0; i < sizeof v; ++i)
                swapped = static_cast<U>((swapped << 8) | ((v >> (8 * i)) & 0xFF));
            v = swapped;
        }
        return v;
    }
    std::int32_t readInt32(const char* what) {
        need(4, what);
        const auto v = load<std::uint32_t>();
        pos_ += 4;
        return static_cast<std::int32_t>(v);
    }
    /// `size` (1, 2, 4 or 8) bytes, already checked to be there.
    std::uint64_t readBits(std::size_t size) {
        std::uint64_t v = 0;
        switch (size) {
            case 1:
                v = static_cast<std::uint8_t>(in_[pos_]);
                break;
            case 2:
                v = load<std::uint16_t>();
                break;
            case 4:
                v = load<std::uint32_t>();
                break;
            default:
                v = load<std::uint64_t>();
                break;
        }
        pos_ += size;
        return v;
    }
    /// A count that must be zero or more and describe at most `remaining / minBytes` items.
    std::int32_t readCount(const char* what, std::size_t minBytesEach) {
        const std::size_t at = pos_;
        const std::int32_t n = readInt32(what);
        if (n < 0) fail(at, std::string(what) + " is negative (" + std::to_string(n) + ")");
        // Multiplied in 64 bits so the product cannot wrap. With minBytesEach 1 and 20 bytes left,
        // a count of 21 fails here, before the caller reserves anything. A minimum of 0 turns the
        // fit test off.
        if (minBytesEach > 0 && static_cast<std::uint64_t>(n) * minBytesEach > in_.size() - pos_) {
            fail(at, "truncated: " + std::string(what) + " " + std::to_string(n) + " cannot fit in the " +
                         std::to_string(in_.size() - pos_) + " bytes that remain");
        }
        return n;
    }
    /// A length-prefixed UTF-8 string, as a view into the input.
    std::string_view readString(const char* what) {
        const std::size_t at = pos_;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t b = readByte(what);
            // Four bytes carry 28 bits and the fifth may add three, which makes at most 31. The
            // test also refuses a continuation bit in the fifth byte, so the loop always ends
            // there.
            if (i == 4 && b > 0x07)
                fail(at, std::string("the length of ") + what + " is not a valid 7-bit count");
            // Seven bits per byte, lowest group first: AC 02 gives 44 + (2 << 7) = 300.
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        if (length > in_.size() - pos_) {
            fail(at, std::string("truncated: the length of ") + what + " (" + std::to_string(length) +
                         ") exceeds the " + std::to_string(in_.size() - pos_) + " bytes that remain");
        }
        std::string_view text = in_.substr(pos_, length);
        if (!isValidUtf8(text)) fail(pos_, std::string(what) + " is not valid UTF-8");
        pos_ += length;
        // The view points into the input, so callers copy the text into the graph, which may
        // outlive those bytes.
        return text;
    }
    PrimitiveType readPrimitiveType(const char* what) {
        const std::size_t at = pos_;
        const std::uint8_t code = readByte(what);
        if (!isValuePrimitive(code))
            fail(at, std::string(what) + " has the invalid primitive type " + std::to_string(code));
        return static_cast<PrimitiveType>(code);
    }
    // Reads one value of a known type. Fixed-size types end up in Value::bits; Char and Decimal
    // have no fixed size, so their text goes to Graph::texts and bits holds its index there.
    Value readPrimitive(PrimitiveType type) {
        Value v;
        v.kind = Value::Kind::Primitive;
        v.primitive = type;
        const std::size_t at = pos_;
        switch (type) {
            case PrimitiveType::Boolean: {
                const std::uint8_t b = readByte("a Boolean");
                if (b > 1) fail(at, "Boolean value " + std::to_string(b) + " is neither 0 nor 1");
                v.bits = b;
                return v;
            }
            case PrimitiveType::Char: {
                const std::uint8_t lead = readByte("a Char");
                // The lead byte alone tells the length: 41 hex takes one byte, E2 takes three. A
                // stray continuation byte counts as two here and is then refused by the UTF-8
                // check.
                const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
                // Steps back to the lead so that the length check and the text both cover the
                // whole character.
                --pos_;
                need(n, "a Char");
                if (!isValidUtf8(in_.substr(pos_, n))) fail(at, "Char is not valid UTF-8");
                // The index has to be taken before the append below, while the size still equals
                // the new entry's position.
                v.bits = graph_.texts.size();
                graph_.texts.emplace_back(in_.substr(pos_, n));
                pos_ += n;
                return v;
            }
            case PrimitiveType::Decimal: {
                const std::string_view text = readString("a Decimal");
                v.bits = graph_.texts.size();
                graph_.texts.emplace_back(text);
                return v;
            }
            default:
                break;
        }
        const std::size_t size = kPrimitiveSize[static_cast<std::uint8_t>(type) & 0x1F];
        // The check readBits() depends on, since that function does not look at the remaining
        // length itself.
        if (in_.size() - pos_ < size) [[unlikely]]
            truncated(size, toString(type));
        v.bits = readBits(size);
        // Signed values are kept sign-extended so asInt64 reads them directly.
        switch (type) {
            case PrimitiveType::SByte:
                // NOLINTNEXTLINE(bugprone-signed-char-misuse): the sign extension is the point.
                v.bits = static_cast<std::uint64_t>(static_cast<std::int8_t>(v.bits));
                break;
            case PrimitiveType::Int16:
                // For an Int16 stored as FE FF the bits go from FFFE to FFFFFFFFFFFFFFFE, which
                // asInt64() reads as -2. Unsigned types keep their upper bits zero.
                v.bits = static_cast<std::uint64_t>(static_cast<std::int16_t>(v.bits));
                break;
            case PrimitiveType::Int32:
                v.bits = static_cast<std::uint64_t>(static_cast<std::int32_t>(v.bits));
                break;
            default:
                break;
        }
        return v;
    }

    // --- Records ------------------------------------------------------------------------
    void readHeader() {
        // Tested before any record is parsed, so an oversized stream costs only the capped
        // reservations made in the constructor.
        if (in_.size() > options_.maxBytes) {
            fail(options_.maxBytes, "the stream is " + std::to_string(in_.size()) +
                                        " bytes, larger than the limit of " +
                                        std::to_string(options_.maxBytes));
        }
        const std::uint8_t type = readByte("the serialization header");
        if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            fail(0, "the stream does not start with a serialization header (found " + recordName(type) + ")");
        }
        // Kept as a stream id for now; resolve() looks it up when all objects are known.
        rootId_ = readInt32("the root id");
        // Consumed only to reach the version numbers; its value is not used.
        readInt32("the header id");
        const std::size_t at = pos_;
        const std::int32_t major = readInt32("the major version");
        const std::int32_t minor = readInt32("the minor version");
        if (major != 1 || minor != 0) {
            fail(at, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor) +
                         " (only 1.0 is known)");
        }
    }

    void readLibrary() {
        // The type byte has already been consumed by the caller, so the record starts one byte
        // back.
        const std::size_t at = pos_ - 1;
        const std::int32_t id = readInt32("a library id");
        const std::string_view name = readString("a library name");
        // The current size is the index the name will get, so the insertion has to come before the
        // append that follows.
        if (!libraries_.insert(id, static_cast<std::uint32_t>(graph_.libraries.size()))) {
            fail(at, "library id " + std::to_string(id) + " is declared twice");
        }
        graph_.libraries.emplace_back(name);
    }

    /// The index in Graph::libraries of the library with stream id `id`.
    std::uint32_t libraryIndex(std::int32_t id, std::size_t at) const {
        const std::uint32_t index = libraries_.find(id);
        if (index == IdTable::kNone) fail(at, "library id " + std::to_string(id) + " has not been declared");
        return index;
    }

    /// Reads the additional information of a type whose BinaryType `t.type` is already set.
    void readTypeInfo(TypeInfo& t, const char* what) {
        switch (t.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                t.primitive = readPrimitiveType(what);
                break;
            case BinaryType::SystemClass:
                t.className = std::string(readString("a system class name"));
                break;
            case BinaryType::Class: {
                t.className = std::string(readString("a class name"));
                // The id's own offset, so an undeclared library is reported where it is named.
                // Libraries must be declared before use, unlike objects, which may be referenced
                // ahead.
                const std::size_t at = pos_;
                t.library = libraryIndex(readInt32("a library id"), at);
                break;
            }
            default:
                break;
        }
    }
    BinaryType readBinaryType(const char* what) {
        const std::size_t at = pos_;
        const std::uint8_t code = readByte(what);
        if (code > 7) fail(at, std::string(what) + " has the invalid binary type " + std::to_string(code));
        return static_cast<BinaryType>(code);
    }

    // Registers an object and sets aside all its slots at once, as one contiguous range of null
    // values. Growing the vectors here invalidates references and pointers into objects, values
    // and frames that callers may hold.
    std::uint32_t addObject(Object::Kind kind, std::int32_t id, std::uint32_t info, std::uint64_t count,
                            std::size_t at) {
        if (id == 0) fail(at, "object id 0 is not a valid id");
        // addObject() is the only place where values grows, and this test keeps its size within
        // budget_, so the subtraction never wraps.
        if (count > budget_ - graph_.values.size()) {
            fail(at, "an object of " + std::to_string(count) + " slots is more than a stream of " +
                         std::to_string(in_.size()) + " bytes can justify");
        }
        Object o;
        o.kind = kind;
        o.id = id;
        o.info = info;
        o.first = static_cast<std::uint32_t>(graph_.values.size());
        o.count = static_cast<std::uint32_t>(count);
        // New slots start as null, so reading a null record later only has to step over them.
        graph_.values.resize(graph_.values.size() + count);
        graph_.objects.push_back(o);
        // offsets_ runs parallel to Graph::objects, one entry per object; resolve() uses it to
        // give a byte position in its errors.
        offsets_.push_back(at);
        // A repeated id is not noticed here; resolve() finds it after sorting.
        ids_.emplace_back(id, static_cast<std::uint32_t>(graph_.objects.size() - 1));
        const auto index = static_cast<std::uint32_t>(graph_.objects.size() - 1);
        // Objects without slots, such as strings and empty arrays, get no frame because nothing of
        // them is left to read.
        if (count > 0) frames_.push_back({index, 0, static_cast<std::uint32_t>(count)});
        return index;
    }

    // Reads a class description and registers the first object that uses it. The member values are
    // not read here; they follow in the stream and are taken by the frame that addObject() pushes.
    std::uint32_t readClass(RecordType type, std::size_t at) {
        const bool system =
            type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
        const bool typed = type == RecordType::ClassWithMembersAndTypes ||
                           type == RecordType::SystemClassWithMembersAndTypes;
        const std::int32_t id = readInt32("an object id");
        ClassInfo info;
        info.system = system;
        info.typed = typed;
        info.name = std::string(readString("a class name"));
        // Each member name takes at least its one length byte, so a count above the remaining
        // bytes is refused before the reservation.
        const std::int32_t count = readCount("the member count", 1);
        info.memberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) info.memberNames.emplace_back(readString("a member name"));
        if (typed) {
            // All the binary types come first, then the additional information of each.
            info.memberTypes.resize(static_cast<std::size_t>(count));
            for (TypeInfo& t : info.memberTypes) t.type = readBinaryType("a member type");
            for (TypeInfo& t : info.memberTypes) readTypeInfo(t, "a member type");
        }
        // System classes carry no library id in the stream, so reading one for them would swallow
        // the first bytes of their values.
        if (!system) {
            const std::size_t libAt = pos_;
            info.library = libraryIndex(readInt32("a library id"), libAt);
        }
        // Only a slot not declared primitive can hold a reference.
        const bool mayRefer =
            !typed || std::any_of(info.memberTypes.begin(), info.memberTypes.end(),
                                  [](const TypeInfo& t) { return t.type != BinaryType::Primitive; });
        const auto classIndex = graph_.addClass(std::move(info));
        // Pushed once per added class so that its position matches the class index; resolve() uses
        // it to skip objects that cannot hold a reference.
        classMayRefer_.push_back(mayRefer ? 1 : 0);
        // The object's own id doubles as the metadata id by which later ClassWithId records name
        // this class.
        if (!metadata_.insert(id, classIndex)) fail(at, "object id " + std::to_string(id) + " is used twice");
        return addObject(Object::Kind::Class, id, classIndex, static_cast<std::uint64_t>(count), at);
    }

    std::uint32_t readClassWithId(std::size_t at) {
        const std::int32_t id = readInt32("an object id");
        const std::int32_t meta = readInt32("a metadata id");
        // Only readClass() fills this table, so the id has to be that of a record which described
        // the class itself; the id of another ClassWithId object is not found.
        const std::uint32_t classIndex = metadata_.find(meta);
        if (classIndex == IdTable::kNone) {
            fail(at, "ClassWithId refers to the class of object id " + std::to_string(meta) +
                         ", which has not been read before it");
        }
        // Neither names nor types are repeated in this record; the slot count comes from the class
        // read earlier.
        const auto count = graph_.classes[classIndex].memberNames.size();
        return addObject(Object::Kind::Class, id, classIndex, count, at);
    }

    std::uint32_t readArray(ArrayInfo info, std::int32_t id, std::uint64_t total, std::size_t at) {
        if (info.element.type == BinaryType::Primitive) {
            const int size = primitiveSize(info.element.primitive);
            // Primitive elements cannot be shortened by null runs, so each one costs its full
            // size: 1000 Int32 values need 4000 bytes. Char and Decimal vary in size and count as
            // one byte at least. Other element types are limited by the slot budget alone.
            const std::uint64_t minBytes = total * static_cast<std::uint64_t>(size > 0 ? size : 1);
            if (minBytes > in_.size() - pos_) {
                fail(at, "truncated: an array of " + std::to_string(total) + " " +
                             toString(info.element.primitive) + " values cannot fit in the " +
                             std::to_string(in_.size() - pos_) + " bytes that remain");
            }
        }
        const auto arrayIndex = static_cast<std::uint32_t>(graph_.arrays.size());
        graph_.arrays.push_back(std::move(info));
        return addObject(Object::Kind::Array, id, arrayIndex, total, at);
    }

    std::uint32_t readBinaryArray(std::size_t at) {
        const std::int32_t id = readInt32("an object id");
        const std::size_t kindAt = pos_;
        const std::uint8_t kind = readByte("an array kind");
        if (kind > 5) fail(kindAt, "invalid array kind " + std::to_string(kind));
        ArrayInfo info;
        info.kind = static_cast<ArrayKind>(kind);
        const std::size_t rankAt = pos_;
        const std::int32_t rank = readInt32("an array rank");
        const bool rectangular =
            info.kind == ArrayKind::Rectangular || info.kind == ArrayKind::RectangularOffset;
        // Rectangular arrays may have up to 32 dimensions; the other kinds always have exactly
        // one.
        if (rank < 1 || rank > 32 || (!rectangular && rank != 1)) {
            fail(rankAt, "invalid rank " + std::to_string(rank) + " for this kind of array");
        }
        std::uint64_t total = 1;
        info.lengths.reserve(static_cast<std::size_t>(rank));
        for (std::int32_t i = 0; i < rank; ++i) {
            // The minimum of 0 skips the fit test, because a few bytes of null runs can fill a
            // long array.
            const std::int32_t n = readCount("an array length", 0);
            info.lengths.push_back(n);
            // Lengths 3 and 4 give 12 slots, and a zero length gives an empty array. Testing after
            // each factor stops the product before many large dimensions can pile up.
            total *= static_cast<std::uint64_t>(n);
            if (total > budget_)
                fail(at, "an array of more than " + std::to_string(budget_) + " elements is too large");
        }
        // Only the offset kinds store lower bounds. For the others the list stays empty, which
        // ArrayInfo defines as all zero.
        if (info.kind == ArrayKind::SingleOffset || info.kind == ArrayKind::JaggedOffset ||
            info.kind == ArrayKind::RectangularOffset) {
            for (std::int32_t i = 0; i < rank; ++i)
                info.lowerBounds.push_back(readInt32("an array lower bound"));
        }
        info.element.type = readBinaryType("an array element type");
        readTypeInfo(info.element, "an array element type");
        return readArray(std::move(info), id, total, at);
    }

    std::uint32_t readSingleArray(RecordType type, std::size_t at) {
        const std::int32_t id = readInt32("an object id");
        const std::int32_t length = readCount("an array length", 0);
        ArrayInfo info;
        info.lengths.push_back(length);
        if (type == RecordType::ArraySinglePrimitive) {
            info.element = TypeInfo::ofPrimitive(readPrimitiveType("an array element type"));
        } else {
            // These two records carry no element type of their own, so it follows from the record
            // type. Object elements accept a reference to any kind of object.
            info.element.type =
                type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
        }
        return readArray(std::move(info), id, static_cast<std::uint64_t>(length), at);
    }

    /// Reads a record that makes an object; false when `type` is not such a record.
    bool readObjectRecord(std::uint8_t type, std::size_t at, std::uint32_t* made = nullptr) {
        std::uint32_t index = 0;
        // Casting an unknown byte is well defined because the enum has a fixed underlying type;
        // such values go to the default case.
        switch (static_cast<RecordType>(type)) {
            case RecordType::ClassWithId:
                index = readClassWithId(at);
                break;
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                index = readClass(static_cast<RecordType>(type), at);
                break;
            case RecordType::BinaryArray:
                index = readBinaryArray(at);
                break;
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                index = readSingleArray(static_cast<RecordType>(type), at);
                break;
            case RecordType::BinaryObjectString: {
                const std::int32_t id = readInt32("an object id");
                const std::string_view text = readString("a string value");
                const auto textIndex = static_cast<std::uint32_t>(graph_.texts.size());
                graph_.texts.emplace_back(text);
                // A string has an id and can be referenced like any other object, but it owns no
                // slots; its text is found through info.
                index = addObject(Object::Kind::String, id, textIndex, 0, at);
                break;
            }
            case RecordType::MethodCall:
            case RecordType::MethodReturn:
                // fail() never returns, so these cases need no break.
                fail(at, recordName(type) + " is a remoting record; only object graphs are read");
            case RecordType::SerializedStreamHeader:
                fail(at, "a second serialization header");
            default:
                // Codes 18 to 20 and those above 22 stop here as unknown. Known records that make
                // no object, such as nulls and references, return false so the caller can say why
                // they do not fit.
                if (type > 17) fail(at, "unknown " + recordName(type));
                return false;
        }
        if (made != nullptr) *made = index;
        return true;
    }

    /// The declared type of slot `slot` of `o`; Object when the record carried no types.
    const TypeInfo& slotType(const Object& o, std::uint32_t slot) const {
        if (o.kind == Object::Kind::Array) return graph_.arrays[o.info].element;
        const ClassInfo& c = graph_.classes[o.info];
        // A class read without types gets the default TypeInfo, whose Object type lets any record
        // or reference through.
        return c.typed ? c.memberTypes[slot] : kAny_;
    }

    /// Reads the frame's slots until they are all read or one of them is an object written in
    /// place, whose own frame is then on top of the stack.
    void readSlots(std::size_t frameIndex) {
        for (;;) {
            // Fetched again on every round: readSlot() may have read records in between, so
            // nothing is carried over from the previous one.
            Frame& f = frames_[frameIndex];
            const Object& owner = graph_.objects[f.object];
            Value* values = graph_.values.data() + owner.first;
            if (owner.kind == Object::Kind::Array) {
                const TypeInfo& element = graph_.arrays[owner.info].element;
                if (element.type == BinaryType::Primitive) {
                    while (f.next < f.count) values[f.next++] = readPrimitive(element.primitive);
                    return;
                }
            } else if (const ClassInfo& c = graph_.classes[owner.info]; c.typed) {
                // Takes a run of declared primitives without the record dispatch. With members
                // Int32, Boolean, String this loop reads two values and leaves the third to
                // readSlot().
                while (f.next < f.count && c.memberTypes[f.next].type == BinaryType::Primitive) {
                    values[f.next] = readPrimitive(c.memberTypes[f.next].primitive);
                    ++f.next;
                }
            }
            if (f.next == f.count) return;
            // A true result means a new object was read; if it has slots its frame is now on top
            // and must be finished first, so control goes back to run().
            if (readSlot(frameIndex)) return;
        }
    }

    /// Reads one slot that is not a declared primitive; true when it was an object written in
    /// place (the frames may then have changed).
    bool readSlot(std::size_t frameIndex) {
        // A copy, because the frame vector may move. Changes must therefore go through
        // frames_[frameIndex], or they would be lost.
        const Frame f = frames_[frameIndex];
        const Object& owner = graph_.objects[f.object];
        const TypeInfo& expected = slotType(owner, f.next);
        // Kept as an index because a nested object can enlarge values. For the same reason owner
        // and expected must not be used after readObjectRecord().
        const std::uint32_t valueIndex = owner.first + f.next;
        const bool inArray = owner.kind == Object::Kind::Array;
        for (;;) {
            const std::size_t at = pos_;
            const std::uint8_t type = readByte("a member record");
            switch (static_cast<RecordType>(type)) {
                case RecordType::BinaryLibrary:
                    readLibrary();
                    // A library record may stand ahead of the value and fills no slot, so the loop
                    // reads on for the same one.
                    continue;
                case RecordType::ObjectNull:
                    ++frames_[frameIndex].next;
                    return false;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (!inArray) fail(at, recordName(type) + " is allowed only among array elements");
                    const std::int32_t n =
                        type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)
                            ? readByte("a null count")
                            : readInt32("a null count");
                    // With 10 elements and 7 already read, a run of 3 is accepted and one of 4
                    // refused. A run of zero or less would make no progress.
                    if (n <= 0 || static_cast<std::uint32_t>(n) > f.count - f.next) {
                        fail(at, "a run of " + std::to_string(n) + " nulls where " +
                                     std::to_string(f.count - f.next) + " elements are left");
                    }
                    frames_[frameIndex].next += static_cast<std::uint32_t>(n);
                    return false;
                }
                case RecordType::MemberReference: {
                    const std::int32_t id = readInt32("a referenced id");
                    // Holds the raw stream id for the time being. The cast through unsigned keeps
                    // negative ids intact, and resolve() casts them back.
                    graph_.values[valueIndex] = {Value::Kind::Reference, PrimitiveType::Null,
                                                 static_cast<std::uint32_t>(id)};
                    ++frames_[frameIndex].next;
                    return false;
                }
                case RecordType::MemberPrimitiveTyped: {
                    // A value that brings its own type is allowed only where the declaration
                    // leaves the type open; members of untyped classes count as Object too.
                    if (expected.type != BinaryType::Object) {
                        fail(at, std::string("a primitive value where a ") + toString(expected.type) +
                                     " is declared");
                    }
                    const PrimitiveType p = readPrimitiveType("a primitive value");
                    graph_.values[valueIndex] = readPrimitive(p);
                    ++frames_[frameIndex].next;
                    return false;
                }
                case RecordType::MessageEnd:
                    fail(at, "the message ends while object id " + std::to_string(owner.id) + " still has " +
                                 std::to_string(f.count - f.next) + " unread slots");
                default:
                    break;
            }
            // An object written in place: its value is a reference to it, its own slots follow.
            ++frames_[frameIndex].next;
            std::uint32_t made = 0;
            if (!readObjectRecord(type, at, &made))
                fail(at, recordName(type) + " is not allowed as a member value");
            // The id is stored although the index is known, so that resolve() can treat nested
            // objects and references alike. Writing the index here would have it looked up as an
            // id.
            graph_.values[valueIndex] = {Value::Kind::Reference, PrimitiveType::Null,
                                         static_cast<std::uint32_t>(graph_.objects[made].id)};
            return true;
        }
    }

    // --- Resolution ---------------------------------------------------------------------
    /// The index of the object with stream id `id`, or UINT32_MAX.
    std::uint32_t lookup(std::int32_t id) const {
        // With the dense table the id is an offset from the smallest one; ids outside the range
        // and holes within it both give UINT32_MAX.
        if (!byId_.empty()) {
            const auto slot = static_cast<std::int64_t>(id) - firstId_;
            return slot >= 0 && static_cast<std::uint64_t>(slot) < byId_.size()
                       ? byId_[static_cast<std::size_t>(slot)]
                       : UINT32_MAX;
        }
        const auto it =
            std::lower_bound(ids_.begin(), ids_.end(), std::pair<std::int32_t, std::uint32_t>(id, 0));
        return it != ids_.end() && it->first == id ? it->second : UINT32_MAX;
    }

    // Tells whether an object may stand in a slot of the declared type. It compares kinds, and for
    // arrays the element type, but not class names.
    static bool fits(const TypeInfo& declared, const Object& target, const Graph& g) {
        switch (declared.type) {
            case BinaryType::String:
                return target.kind == Object::Kind::String;
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
            case BinaryType::PrimitiveArray: {
                if (target.kind != Object::Kind::Array) return false;
                const TypeInfo& e = g.arrays[target.info].element;
                if (declared.type == BinaryType::ObjectArray) return e.type == BinaryType::Object;
                if (declared.type == BinaryType::StringArray) return e.type == BinaryType::String;
                // An Int32 array does not fit a slot declared as an array of Byte; the element
                // types must be the same.
                return e.type == BinaryType::Primitive && e.primitive == declared.primitive;
            }
            case BinaryType::Class:
            case BinaryType::SystemClass: {
                // An array of a class is declared by a name ending in "]", such as "Item[]", so
                // the target has to be an array and not a class object.
                const bool arrayType = !declared.className.empty() && declared.className.back() == ']';
                if (arrayType) return target.kind == Object::Kind::Array;
                return target.kind == Object::Kind::Class;
            }
            default:
                return true;
        }
    }

    // Runs after all records are read: checks that ids are unique, prepares the lookup, then
    // replaces each reference's id by an index and finally finds the root.
    void resolve() {
        // Writers number objects in the order they write them, so this is usually sorted.
        if (!std::is_sorted(ids_.begin(), ids_.end())) std::sort(ids_.begin(), ids_.end());
        for (std::size_t i = 1; i < ids_.size(); ++i) {
            // Sorting puts equal ids next to each other, so comparing neighbours is enough.
            if (ids_[i].first == ids_[i - 1].first) {
                // The error points at the object that was read later, the one that repeated the
                // id.
                const auto later = std::max(ids_[i].second, ids_[i - 1].second);
                fail(offsets_[later], "object id " + std::to_string(ids_[i].first) + " is used twice");
            }
        }
        // Writers give ids from a counter, so they usually fill a range not much wider than
        // their number: then a table indexed by id replaces the search.
        if (!ids_.empty()) {
            // Computed in 64 bits, since ids may range from the smallest to the largest 32-bit
            // value.
            const std::int64_t span = static_cast<std::int64_t>(ids_.back().first) - ids_.front().first + 1;
            // Five objects allow a span of up to 2 * 5 + 64 = 74. Ids 1 to 5 use the table; ids 1,
            // 2, 3, 4 and 100 span 100 and stay with binary search. The table's size thus depends
            // on the number of objects, not on the ids chosen.
            if (span <= static_cast<std::int64_t>(2 * ids_.size() + 64)) {
                firstId_ = ids_.front().first;
                byId_.assign(static_cast<std::size_t>(span), UINT32_MAX);
                for (const auto& [id, index] : ids_) byId_[static_cast<std::size_t>(id - firstId_)] = index;
            }
        }
        for (std::uint32_t oi = 0; oi < graph_.objects.size(); ++oi) {
            const Object& o = graph_.objects[oi];
            // Skips objects whose slots are all declared primitive, which spares a walk through
            // large primitive arrays.
            const bool primitivesOnly = o.kind == Object::Kind::Class
                                            ? classMayRefer_[o.info] == 0
                                            : o.kind == Object::Kind::Array &&
                                                  graph_.arrays[o.info].element.type == BinaryType::Primitive;
            if (primitivesOnly) continue;
            for (std::uint32_t s = 0; s < o.count; ++s) {
                Value& v = graph_.values[o.first + s];
                if (v.kind != Value::Kind::Reference) continue;
                const auto id = static_cast<std::int32_t>(static_cast<std::uint32_t>(v.bits));
                const std::uint32_t target = lookup(id);
                if (target == UINT32_MAX) {
                    fail(offsets_[oi], "object id " + std::to_string(o.id) + " refers to object id " +
                                           std::to_string(id) + ", which the stream does not contain");
                }
                // Checked only now because a reference read early may name an object whose kind
                // was not known yet.
                const TypeInfo& declared = slotType(o, s);
                if (!fits(declared, graph_.objects[target], graph_)) {
                    fail(offsets_[oi], "object id " + std::to_string(o.id) + " slot " + std::to_string(s) +
                                           " is declared " + toString(declared.type) +
                                           (declared.className.empty() ? "" : " " + declared.className) +
                                           " but refers to object id " + std::to_string(id) +
                                           " of another kind");
                }
                // From here on bits is an index into Graph::objects, as Graph::target() expects.
                // Each slot belongs to one object, so none is converted twice.
                v.bits = target;
            }
        }
        const std::uint32_t root = lookup(rootId_);
        if (root == UINT32_MAX) {
            // Offset 1 is where the root id stands, right after the header's type byte.
            fail(1, "the header names root object id " + std::to_string(rootId_) +
                        ", which the stream does not contain");
        }
        graph_.root = root;
    }

    std::string_view in_;
    const ReadOptions& options_;
    const TypeInfo kAny_{};
    std::size_t pos_ = 0;
    std::size_t budget_ = 0;
    std::int32_t rootId_ = 0;
    Graph graph_;
    // The parser's own bookkeeping lives in a buffer of its own while a stream is small, which
    // spares a few heap allocations for every save file read.
    std::array<std::byte, 8192> scratchBuffer_;
    // Members are built in this order and destroyed in reverse, so the resource has to stand above
    // the vectors that use it. It hands out the buffer first and turns to the heap when that is
    // full.
    ScratchResource scratch_{scratchBuffer_.data(), scratchBuffer_.size()};
    ScratchVector<Frame> frames_{&scratch_};
    ScratchVector<std::size_t> offsets_{&scratch_};                         // record offset of each object
    ScratchVector<std::pair<std::int32_t, std::uint32_t>> ids_{&scratch_};  // (stream id, object index)
    ScratchVector<std::uint8_t> classMayRefer_{
        &scratch_};                                 // by class index: has a slot not declared primitive
    ScratchVector<std::uint32_t> byId_{&scratch_};  // object index by stream id - firstId_, when dense
    std::int64_t firstId_ = 0;
    // Library ids and object ids are looked up in separate tables, so the same number may occur in
    // both.
    IdTable libraries_;  // library id -> index into Graph::libraries
    IdTable metadata_;   // object id -> class index
};

}  // namespace

ReadResult read(std::string_view bytes, const ReadOptions& options) {
    ReadResult result;
    try {
        // The parser lives only for this call, so the input view and the options reference it
        // holds stay valid throughout.
        Parser parser(bytes, options);
        result.graph = parser.run();
    } catch (const Failure& f) {
        // run() threw before the assignment above took place, so result.graph is still empty and
        // no half-read graph gets out.
        result.error = f.error;
    }
    return result;
}

}  // namespace engine::nrbf
