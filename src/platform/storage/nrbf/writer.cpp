/*
 * Serializes the graph with a worklist instead of recursion. `run` gives the root id 1 and queues
 * it, then writes the queued objects one after another; when a slot refers to an object not met
 * before, `idOf` gives it the next id and queues it, so shared objects are written once and cycles
 * end. Objects and libraries draw ids from one counter, and a library's record has to go out
 * before the record that names it. A mismatch throws from wherever it is found, and `write` turns
 * it into an error text.
 */
#include "platform/storage/nrbf/writer.hpp"

#include <stdexcept>
#include <vector>

namespace engine::nrbf {

namespace {

struct WriteFailure {
    std::string why;
};

// Good for one `run`: the output is moved out and the id tables stay filled, so each write needs a
// new Emitter. The graph is held by reference and must outlive it.
class Emitter {
public:
    explicit Emitter(const Graph& g)
        : g_(g),
          ids_(g.objects.size(), 0),
          classRecord_(g.classes.size(), 0),
          libraryIds_(g.libraries.size(), 0) {}

    std::string run() {
        if (g_.root >= g_.objects.size()) throw WriteFailure{"the root is not an object of the graph"};
        out_.reserve(64 + g_.values.size() * 6);
        ids_[g_.root] = next_++;
        byte(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        // The header names the root by id, so this 1 must agree with the id the root has just
        // taken from `next_`.
        int32(1);
        int32(-1);
        int32(1);
        int32(0);
        queue_.push_back(g_.root);
        // `writeObject` can append to the queue, so the loop goes by index and rereads the size;
        // iterators would be invalidated when the vector grows.
        for (std::size_t i = 0; i < queue_.size(); ++i) writeObject(queue_[i]);
        byte(static_cast<std::uint8_t>(RecordType::MessageEnd));
        return std::move(out_);
    }

private:
    void byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }
    void int32(std::int32_t v) { bits(static_cast<std::uint32_t>(v), 4); }
    // Lowest byte first whatever the host's byte order: 300 in 4 bytes comes out as 2C 01 00 00.
    void bits(std::uint64_t v, int size) {
        for (int i = 0; i < size; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    // The length prefix counts bytes, seven bits at a time, with the high bit set while more
    // follow: 200 becomes C8 01. The do-while makes an empty string still write its single 0 byte.
    void string(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            if (n != 0) b |= 0x80;
            byte(b);
        } while (n != 0);
        out_.append(s);
    }

    /// The id of library `index`, declaring it the first time it is needed.
    std::int32_t library(std::uint32_t index) {
        if (index >= libraryIds_.size())
            throw WriteFailure{"a class names a library the graph does not hold"};
        std::int32_t& id = libraryIds_[index];
        if (id != 0) return id;
        id = next_++;
        // The record goes straight into the output, so this function may only be called between
        // records, never halfway through one.
        byte(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        int32(id);
        string(g_.libraries[index]);
        return id;
    }
    /// Libraries named by a type must be declared before the record that names them.
    void declareLibraryOf(const TypeInfo& t) {
        if (t.type == BinaryType::Class) library(t.library);
    }

    // Writes what the type byte alone does not say; the remaining types add nothing. The Class
    // case indexes `libraryIds_` unchecked, so `declareLibraryOf` must have run for the same type
    // first.
    void typeInfo(const TypeInfo& t) {
        switch (t.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                byte(static_cast<std::uint8_t>(t.primitive));
                break;
            case BinaryType::SystemClass:
                string(t.className);
                break;
            case BinaryType::Class:
                string(t.className);
                int32(libraryIds_[t.library]);
                break;
            default:
                break;
        }
    }

    std::int32_t idOf(std::uint32_t index) {
        if (index >= g_.objects.size()) throw WriteFailure{"a reference points outside the graph"};
        if (ids_[index] == 0) {
            ids_[index] = next_++;
            queue_.push_back(index);
        }
        return ids_[index];
    }

    // For Char and Decimal `bits` is an index into the graph's texts, not the value. A Char goes
    // out as raw bytes without a length, a Decimal as a length-prefixed string.
    void primitive(const Value& v) {
        switch (v.primitive) {
            case PrimitiveType::Char:
                out_.append(g_.texts.at(v.bits));
                return;
            case PrimitiveType::Decimal:
                string(g_.texts.at(v.bits));
                return;
            default:
                break;
        }
        const int size = primitiveSize(v.primitive);
        if (size == 0)
            throw WriteFailure{std::string("a primitive of type ") + toString(v.primitive) +
                               " cannot be written"};
        bits(v.bits, size);
    }

    // A slot declared primitive is written bare, since its type is already in the stream, and must
    // therefore match exactly; any other slot begins with a record byte. `where` serves the error
    // text only.
    void slot(const TypeInfo& declared, const Value& v, const char* where) {
        if (declared.type == BinaryType::Primitive) {
            if (v.kind != Value::Kind::Primitive || v.primitive != declared.primitive) {
                throw WriteFailure{std::string(where) + " is declared " + toString(declared.primitive) +
                                   " but holds another value"};
            }
            primitive(v);
            return;
        }
        switch (v.kind) {
            case Value::Kind::Null:
                byte(static_cast<std::uint8_t>(RecordType::ObjectNull));
                return;
            case Value::Kind::Reference: {
                const std::int32_t id = idOf(v.objectIndex());
                byte(static_cast<std::uint8_t>(RecordType::MemberReference));
                int32(id);
                return;
            }
            // The declaration of an Object slot does not tell which primitive it holds, so the
            // primitive's type byte travels with the value.
            case Value::Kind::Primitive:
                if (declared.type != BinaryType::Object) {
                    throw WriteFailure{std::string(where) + " is declared " + toString(declared.type) +
                                       " but holds a primitive"};
                }
                byte(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
                byte(static_cast<std::uint8_t>(v.primitive));
                primitive(v);
                return;
        }
    }

    void writeObject(std::uint32_t index) {
        const Object& o = g_.objects[index];
        const std::int32_t id = ids_[index];
        switch (o.kind) {
            case Object::Kind::String:
                byte(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
                int32(id);
                string(g_.texts.at(o.info));
                return;
            case Object::Kind::Class:
                writeClass(o, id);
                return;
            case Object::Kind::Array:
                writeArray(o, id);
                return;
        }
    }

    void writeClass(const Object& o, std::int32_t id) {
        const ClassInfo& c = g_.classes.at(o.info);
        // The slot loop below indexes `memberTypes` by value number, so the sizes have to agree
        // before it runs.
        if (c.memberNames.size() != o.count || (c.typed && c.memberTypes.size() != o.count)) {
            throw WriteFailure{"class " + c.name + " has a member list that does not match its values"};
        }
        // A later object of the class points to the first one instead of repeating names and
        // types: if object 2 carried the class, object 5 writes 5, then 2.
        if (classRecord_[o.info] != 0) {
            byte(static_cast<std::uint8_t>(RecordType::ClassWithId));
            int32(id);
            int32(classRecord_[o.info]);
        } else {
            classRecord_[o.info] = id;
            std::int32_t lib = 0;
            // Library records must be out before the class record's type byte, or they would land
            // inside it.
            if (!c.system) lib = library(c.library);
            for (const TypeInfo& t : c.memberTypes) declareLibraryOf(t);
            RecordType type;
            if (c.system) {
                type =
                    c.typed ? RecordType::SystemClassWithMembersAndTypes : RecordType::SystemClassWithMembers;
            } else {
                type = c.typed ? RecordType::ClassWithMembersAndTypes : RecordType::ClassWithMembers;
            }
            byte(static_cast<std::uint8_t>(type));
            int32(id);
            string(c.name);
            int32(static_cast<std::int32_t>(c.memberNames.size()));
            for (const std::string& n : c.memberNames) string(n);
            if (c.typed) {
                // Two passes: the type bytes of all members come first, then the extra details in
                // the same member order.
                for (const TypeInfo& t : c.memberTypes) byte(static_cast<std::uint8_t>(t.type));
                for (const TypeInfo& t : c.memberTypes) typeInfo(t);
            }
            if (!c.system) int32(lib);
        }
        static const TypeInfo kAny{};
        for (std::uint32_t s = 0; s < o.count; ++s) {
            slot(c.typed ? c.memberTypes[s] : kAny, g_.values[o.first + s], "a member");
        }
    }

    void writeArray(const Object& o, std::int32_t id) {
        const ArrayInfo& a = g_.arrays.at(o.info);
        std::uint64_t total = 1;
        for (std::int32_t n : a.lengths) total *= static_cast<std::uint64_t>(n < 0 ? 0 : n);
        // Lengths 2 and 3 need exactly 6 values. An empty length list would leave the product at 1
        // and pass for a one-element array, so it is refused by itself.
        if (a.lengths.empty() || total != o.count)
            throw WriteFailure{"an array's lengths do not match its values"};
        bool zeroBased = true;
        for (std::int32_t b : a.lowerBounds) zeroBased = zeroBased && b == 0;
        // The compact records have room for one length and no lower bound, so anything else has to
        // take the BinaryArray form.
        const bool single = a.kind == ArrayKind::Single && a.lengths.size() == 1 && zeroBased;
        const BinaryType e = a.element.type;
        if (single && (e == BinaryType::Primitive || e == BinaryType::Object || e == BinaryType::String)) {
            const RecordType type = e == BinaryType::Primitive ? RecordType::ArraySinglePrimitive
                                    : e == BinaryType::Object  ? RecordType::ArraySingleObject
                                                               : RecordType::ArraySingleString;
            byte(static_cast<std::uint8_t>(type));
            int32(id);
            int32(a.lengths[0]);
            if (e == BinaryType::Primitive) byte(static_cast<std::uint8_t>(a.element.primitive));
        } else {
            declareLibraryOf(a.element);
            byte(static_cast<std::uint8_t>(RecordType::BinaryArray));
            int32(id);
            byte(static_cast<std::uint8_t>(a.kind));
            int32(static_cast<std::int32_t>(a.lengths.size()));
            for (std::int32_t n : a.lengths) int32(n);
            const bool offset = a.kind == ArrayKind::SingleOffset || a.kind == ArrayKind::JaggedOffset ||
                                a.kind == ArrayKind::RectangularOffset;
            // Only the offset kinds carry lower bounds, one per dimension, with 0 for those the
            // graph does not give.
            if (offset) {
                for (std::size_t i = 0; i < a.lengths.size(); ++i) {
                    int32(i < a.lowerBounds.size() ? a.lowerBounds[i] : 0);
                }
            }
            byte(static_cast<std::uint8_t>(e));
            typeInfo(a.element);
        }
        for (std::uint32_t s = 0; s < o.count; ++s)
            slot(a.element, g_.values[o.first + s], "an array element");
    }

    const Graph& g_;
    std::string out_;
    std::int32_t next_ = 1;
    std::vector<std::int32_t> ids_;          // new id of each object, 0 until met
    std::vector<std::int32_t> classRecord_;  // id of the object that carried each class, 0 until written
    std::vector<std::uint32_t> queue_;
    std::vector<std::int32_t> libraryIds_;  // id of each library, 0 until declared
};

}  // namespace

// A failure leaves `bytes` empty, because the partial output is dropped with the Emitter. The
// `out_of_range` case comes from the `at` lookups of classes, arrays and texts.
WriteResult write(const Graph& graph) {
    WriteResult result;
    try {
        result.bytes = Emitter(graph).run();
    } catch (const WriteFailure& f) {
        result.error = f.why;
    } catch (const std::out_of_range&) {
        result.error = "the graph refers to a class, array or text it does not hold";
    }
    return result;
}

}  // namespace engine::nrbf
