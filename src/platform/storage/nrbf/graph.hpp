#pragma once
// The object graph of one MS-NRBF stream (the .NET binary formatter format), as the reader
// returns it and the writer takes it. The model knows records, not types: a class object is a
// class name, the library it names and member values; nothing named by a stream is ever
// loaded or built. Values live in one flat vector and objects hold ranges of it, and libraries
// are kept once in a table that classes and types refer to by index (a stream names the same
// long assembly name for every class), so a stream of forty objects is read with a handful of
// allocations.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::nrbf {

/// PrimitiveTypeEnumeration.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

/// BinaryTypeEnumeration: the declared type of a member or of array elements.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

/// BinaryArrayTypeEnumeration.
enum class ArrayKind : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

/// RecordTypeEnumeration.
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

/// Byte size of a fixed-size primitive; 0 for Char and Decimal (variable) and for the types
/// that cannot stand as a value (Null, String, unused codes).
constexpr int primitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}
/// True for the codes that may appear as a primitive value.
bool isValuePrimitive(std::uint8_t code);
const char* toString(PrimitiveType type);
const char* toString(BinaryType type);
const char* toString(RecordType type);

/// A declared type: BinaryType plus its additional information.
struct TypeInfo {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    std::uint32_t library = 0;                      // Class: index into Graph::libraries

    static TypeInfo ofPrimitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, 0}; }
    static TypeInfo ofClass(std::string name, std::uint32_t lib) {
        return {BinaryType::Class, PrimitiveType::Null, std::move(name), lib};
    }
    bool operator==(const TypeInfo&) const = default;
};

/// One slot: null, a primitive, or a reference to an object of the graph.
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::Null;
    /// Primitive: the little-endian bits (Boolean 0/1, signed types sign-extended, Double and
    /// Single as their IEEE bits); Char and Decimal: index into Graph::texts.
    /// Reference: the index of the object in Graph::objects.
    std::uint64_t bits = 0;

    static Value null() { return {}; }
    static Value ofBool(bool b) { return {Kind::Primitive, PrimitiveType::Boolean, b ? 1u : 0u}; }
    static Value ofInt32(std::int32_t v) {
        return {Kind::Primitive, PrimitiveType::Int32,
                static_cast<std::uint64_t>(static_cast<std::int64_t>(v))};
    }
    static Value reference(std::uint32_t objectIndex) {
        return {Kind::Reference, PrimitiveType::Null, objectIndex};
    }

    bool isNull() const { return kind == Kind::Null; }
    bool isPrimitive(PrimitiveType p) const { return kind == Kind::Primitive && primitive == p; }
    bool isReference() const { return kind == Kind::Reference; }
    bool asBool() const { return bits != 0; }
    std::int32_t asInt32() const { return static_cast<std::int32_t>(bits); }
    std::int64_t asInt64() const { return static_cast<std::int64_t>(bits); }
    std::uint32_t objectIndex() const { return static_cast<std::uint32_t>(bits); }
    bool operator==(const Value&) const = default;
};

/// The shared description of a class: what ClassWithId records point back to.
struct ClassInfo {
    std::string name;
    std::uint32_t library = 0;  // index into Graph::libraries; unused for system classes
    bool system = false;
    std::vector<std::string> memberNames;
    /// False when the record carried no member types (ClassWithMembers, SystemClassWithMembers);
    /// then memberTypes is empty and every value came as a record of its own.
    bool typed = true;
    std::vector<TypeInfo> memberTypes;
    /// Index of the member with that name, or -1.
    int memberIndex(std::string_view member) const;
};

/// The lengths or lower bounds of an array, one per dimension. Nearly every array has one
/// dimension, so two are kept in place and only more go to the heap.
class Extents {
public:
    using value_type = std::int32_t;
    using const_iterator = const std::int32_t*;
    using iterator = const_iterator;

    Extents() = default;
    Extents(std::initializer_list<std::int32_t> values) {
        for (const std::int32_t v : values) push_back(v);
    }
    Extents(const Extents&) = default;
    Extents& operator=(const Extents&) = default;
    Extents(Extents&& other) noexcept
        : local_(other.local_), size_(std::exchange(other.size_, 0)), heap_(std::move(other.heap_)) {}
    Extents& operator=(Extents&& other) noexcept {
        local_ = other.local_;
        size_ = std::exchange(other.size_, 0);
        heap_ = std::move(other.heap_);
        return *this;
    }

    void push_back(std::int32_t v) {
        if (size_ < local_.size()) {
            local_[size_++] = v;
            return;
        }
        if (size_ == local_.size()) heap_.assign(local_.begin(), local_.end());
        heap_.push_back(v);
        ++size_;
    }
    void reserve(std::size_t n) {
        if (n > local_.size()) heap_.reserve(n);
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const std::int32_t* data() const { return size_ > local_.size() ? heap_.data() : local_.data(); }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }
    std::int32_t operator[](std::size_t i) const { return data()[i]; }
    bool operator==(const Extents& other) const {
        return size_ == other.size_ && std::equal(begin(), end(), other.begin());
    }

private:
    std::array<std::int32_t, 2> local_{};
    std::uint32_t size_ = 0;
    std::vector<std::int32_t> heap_;  // all of them, once there are more than local_ holds
};

/// The shape of an array.
struct ArrayInfo {
    ArrayKind kind = ArrayKind::Single;
    TypeInfo element;
    Extents lengths;      // one per dimension
    Extents lowerBounds;  // one per dimension; empty means all zero
};

struct Object {
    enum class Kind : std::uint8_t { Class, Array, String };
    Kind kind = Kind::Class;
    std::int32_t id = 0;      // the object id in the stream
    std::uint32_t info = 0;   // Class: index into classes; Array: into arrays; String: into texts
    std::uint32_t first = 0;  // first value in Graph::values
    std::uint32_t count = 0;  // number of values
};

/// A whole stream: objects, their values, and which one is the root.
struct Graph {
    /// Library names, each as often as the stream declared it.
    std::vector<std::string> libraries;
    std::vector<ClassInfo> classes;
    std::vector<ArrayInfo> arrays;
    std::vector<Object> objects;
    std::vector<Value> values;
    std::vector<std::string> texts;
    std::uint32_t root = 0;  // index into objects

    const Object& rootObject() const { return objects[root]; }
    const Value& value(const Object& o, std::uint32_t slot) const { return values[o.first + slot]; }
    const ClassInfo& classOf(const Object& o) const { return classes[o.info]; }
    const ArrayInfo& arrayOf(const Object& o) const { return arrays[o.info]; }
    const std::string& textOf(const Object& o) const { return texts[o.info]; }
    const std::string& libraryOf(const ClassInfo& c) const { return libraries[c.library]; }
    const std::string& libraryOf(const TypeInfo& t) const { return libraries[t.library]; }
    /// The object a reference value points at.
    const Object& target(const Value& v) const { return objects[v.objectIndex()]; }

    // --- Building (for writers) --------------------------------------------------------
    std::uint32_t addLibrary(std::string name);
    std::uint32_t addClass(ClassInfo info);
    /// A class object with `info`'s members, all null until set.
    std::uint32_t addClassObject(std::uint32_t classIndex);
    std::uint32_t addArray(ArrayInfo info);
    std::uint32_t addString(std::string text);
    Value& slot(std::uint32_t objectIndex, std::uint32_t index) {
        return values[objects[objectIndex].first + index];
    }
};

}  // namespace engine::nrbf
