/*
 * Gives printable names to the format's codes and builds object graphs piece by piece. Each add
 * method appends to one or more of the graph's tables and returns the index of the new entry,
 * which later calls use to refer to it; a class must therefore be added before its objects. Class
 * objects and arrays also reserve a run of null values at the end of the shared vector, to be
 * filled through slot. Indexes stay good as the graph grows, but references into its vectors may
 * not survive another add.
 */
#include "platform/storage/nrbf/graph.hpp"

namespace engine::nrbf {

// Takes the raw byte, so a code can be checked before it is cast to PrimitiveType. Code 4 has no
// type, and 17 (Null) and 18 (String) do not stand as primitive values: 3 and 16 pass, 4 and 17
// fail.
bool isValuePrimitive(std::uint8_t code) {
    return code >= 1 && code <= 16 && code != 4;
}

// Without a default case the compiler can warn about a missing enumerator. A value cast from an
// unknown byte matches no case and reaches the text after the switch; the other two overloads work
// the same way.
const char* toString(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        case PrimitiveType::Null:
            return "Null";
        case PrimitiveType::String:
            return "String";
    }
    return "unknown primitive type";
}

const char* toString(BinaryType type) {
    switch (type) {
        case BinaryType::Primitive:
            return "Primitive";
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::SystemClass:
            return "SystemClass";
        case BinaryType::Class:
            return "Class";
        case BinaryType::ObjectArray:
            return "ObjectArray";
        case BinaryType::StringArray:
            return "StringArray";
        case BinaryType::PrimitiveArray:
            return "PrimitiveArray";
    }
    return "unknown binary type";
}

const char* toString(RecordType type) {
    switch (type) {
        case RecordType::SerializedStreamHeader:
            // The text differs from the enumerator's name here, so don't match one against the
            // other.
            return "SerializationHeaderRecord";
        case RecordType::ClassWithId:
            return "ClassWithId";
        case RecordType::SystemClassWithMembers:
            return "SystemClassWithMembers";
        case RecordType::ClassWithMembers:
            return "ClassWithMembers";
        case RecordType::SystemClassWithMembersAndTypes:
            return "SystemClassWithMembersAndTypes";
        case RecordType::ClassWithMembersAndTypes:
            return "ClassWithMembersAndTypes";
        case RecordType::BinaryObjectString:
            return "BinaryObjectString";
        case RecordType::BinaryArray:
            return "BinaryArray";
        case RecordType::MemberPrimitiveTyped:
            return "MemberPrimitiveTyped";
        case RecordType::MemberReference:
            return "MemberReference";
        case RecordType::ObjectNull:
            return "ObjectNull";
        case RecordType::MessageEnd:
            return "MessageEnd";
        case RecordType::BinaryLibrary:
            return "BinaryLibrary";
        case RecordType::ObjectNullMultiple256:
            return "ObjectNullMultiple256";
        case RecordType::ObjectNullMultiple:
            return "ObjectNullMultiple";
        case RecordType::ArraySinglePrimitive:
            return "ArraySinglePrimitive";
        case RecordType::ArraySingleObject:
            return "ArraySingleObject";
        case RecordType::ArraySingleString:
            return "ArraySingleString";
        case RecordType::MethodCall:
            return "MethodCall";
        case RecordType::MethodReturn:
            return "MethodReturn";
    }
    return "unknown record";
}

// Exact, case-sensitive search in which the first of two equal names wins. The result is also the
// member's slot number in objects of this class, because addClassObject makes one value per name.
// Test for -1 before passing it to slot, which takes an unsigned index.
int ClassInfo::memberIndex(std::string_view member) const {
    for (std::size_t i = 0; i < memberNames.size(); ++i) {
        if (memberNames[i] == member) return static_cast<int>(i);
    }
    return -1;
}

// Equal names are not merged: adding one twice gives two entries, so keep the index to share a
// library.
std::uint32_t Graph::addLibrary(std::string name) {
    libraries.push_back(std::move(name));
    return static_cast<std::uint32_t>(libraries.size() - 1);
}

std::uint32_t Graph::addClass(ClassInfo info) {
    classes.push_back(std::move(info));
    return static_cast<std::uint32_t>(classes.size() - 1);
}

// classIndex must come from addClass on this same graph; it is used unchecked.
std::uint32_t Graph::addClassObject(std::uint32_t classIndex) {
    Object o;
    o.kind = Object::Kind::Class;
    // Ids start at 1, one above the index: with 4 objects present the new one has index 4 and id
    // 5. Reference values hold the index, not the id.
    o.id = static_cast<std::int32_t>(objects.size() + 1);
    o.info = classIndex;
    // Read before the resize, since the old end is where the new run starts. With 10 values and 3
    // members, first is 10, count is 3 and values grows to 13.
    o.first = static_cast<std::uint32_t>(values.size());
    o.count = static_cast<std::uint32_t>(classes[classIndex].memberNames.size());
    values.resize(values.size() + o.count);
    objects.push_back(o);
    return static_cast<std::uint32_t>(objects.size() - 1);
}

std::uint32_t Graph::addArray(ArrayInfo info) {
    std::uint64_t total = 1;
    // The slots are the product of the lengths: 3 and 4 give 12, and a zero or negative length
    // gives none. Lower bounds do not affect the count.
    for (std::int32_t n : info.lengths) total *= static_cast<std::uint64_t>(n < 0 ? 0 : n);
    Object o;
    o.kind = Object::Kind::Array;
    o.id = static_cast<std::int32_t>(objects.size() + 1);
    // Taken before the push_back below, so it is the index info is about to get.
    o.info = static_cast<std::uint32_t>(arrays.size());
    o.first = static_cast<std::uint32_t>(values.size());
    o.count = static_cast<std::uint32_t>(total);
    arrays.push_back(std::move(info));
    values.resize(values.size() + o.count);
    objects.push_back(o);
    return static_cast<std::uint32_t>(objects.size() - 1);
}

std::uint32_t Graph::addString(std::string text) {
    Object o;
    o.kind = Object::Kind::String;
    o.id = static_cast<std::int32_t>(objects.size() + 1);
    o.info = static_cast<std::uint32_t>(texts.size());
    // A string owns no values: count stays 0 and first only marks the current end. Its characters
    // are found through info, in the table that Char and Decimal values index too.
    o.first = static_cast<std::uint32_t>(values.size());
    texts.push_back(std::move(text));
    objects.push_back(o);
    return static_cast<std::uint32_t>(objects.size() - 1);
}

}  // namespace engine::nrbf
