/*
 * Converts a GameData record to an MS-NRBF graph and back. Encoding registers the library and the
 * six record classes, adds objects while filling the root's slots in declared order, and passes
 * the finished graph to the writer. Decoding lets the reader parse the bytes, then walks down from
 * the root and finds members by name through a layout kept for each class of the stream, so their
 * order in the file does not matter. A member of the wrong type throws BadRecord, which decode()
 * turns into an error text, so the caller gets a whole record or none.
 */
#include "session/game_data_codec.hpp"

#include <array>

#include "platform/storage/nrbf/reader.hpp"
#include "platform/storage/nrbf/writer.hpp"

namespace patrol {

using engine::nrbf::ArrayInfo;
using engine::nrbf::ArrayKind;
using engine::nrbf::BinaryType;
using engine::nrbf::ClassInfo;
using engine::nrbf::Graph;
using engine::nrbf::Object;
using engine::nrbf::PrimitiveType;
using engine::nrbf::TypeInfo;
using engine::nrbf::Value;

namespace {

// --- Writing ----------------------------------------------------------------------------

ClassInfo classInfo(const char* name, std::uint32_t library,
                    std::vector<std::pair<const char*, TypeInfo>> members) {
    ClassInfo c;
    c.name = name;
    c.library = library;
    // Names and types are parallel lists: position i in both describes slot i of an object. The
    // vector was passed by value, so its types can be moved out.
    for (auto& [member, type] : members) {
        c.memberNames.emplace_back(member);
        c.memberTypes.push_back(std::move(type));
    }
    return c;
}

const TypeInfo kBool = TypeInfo::ofPrimitive(PrimitiveType::Boolean);
const TypeInfo kInt = TypeInfo::ofPrimitive(PrimitiveType::Int32);

// Good for one build() only, because that call moves the graph out. The constructor fixes the
// class indices, and build() then adds objects that refer to them.
class Builder {
public:
    Builder() {
        // Must come first: the class descriptions below and classType() all carry this library
        // index.
        library_ = g.addLibrary(GameDataCodec::kLibraryName);
        chapters_ =
            g.addClass(classInfo("Chapters", library_, {{"isUnlock", kBool}, {"unlockLevels", kInt}}));
        bike_ = g.addClass(classInfo("PlayerBike", library_, {{"isUnlock", kBool}}));
        gun_ = g.addClass(classInfo("PlayerGun", library_, {{"isUnlock", kBool}, {"Ammo", kInt}}));
        character_ = g.addClass(classInfo("Character", library_, {{"isUnlock", kBool}}));
        date_ = g.addClass(classInfo("DateAndTime", library_,
                                     {{"year", kInt},
                                      {"month", kInt},
                                      {"day", kInt},
                                      {"hour", kInt},
                                      {"minute", kInt},
                                      {"second", kInt}}));
        // The order of these 14 members is the slot order that build() fills by counting, so a
        // change here needs the same change there.
        root_ = g.addClass(classInfo("GameData", library_,
                                     {{"isFirstTime", kBool},
                                      {"isConsentAccept", kBool},
                                      {"isUnlimitedAmmo", kBool},
                                      {"coins", kInt},
                                      {"chapters", classType("Chapters[]")},
                                      {"continuesDaysPlaying", kInt},
                                      {"Bikes", classType("PlayerBike[]")},
                                      {"Cars", classType("PlayerBike[]")},
                                      {"Boats", classType("PlayerBike[]")},
                                      {"Trucks", classType("PlayerBike[]")},
                                      {"Hele", classType("PlayerBike[]")},
                                      {"Guns", classType("PlayerGun[]")},
                                      {"oldDate", classType("DateAndTime")},
                                      {"character", classType("Character[]")}}));
    }

    Graph build(const GameData& d) {
        const auto root = g.addClassObject(root_);
        g.root = root;
        // Counts through the slots in the order root_ declares them: coins lands in 3, chapters in
        // 4, the vehicle lists in 6 to 10, Guns in 11, oldDate in 12 and character in 13.
        std::uint32_t s = 0;
        g.slot(root, s++) = Value::ofBool(d.isFirstTime);
        g.slot(root, s++) = Value::ofBool(d.isConsentAccept);
        g.slot(root, s++) = Value::ofBool(d.isUnlimitedAmmo);
        g.slot(root, s++) = Value::ofInt32(d.coins);
        // An assignment evaluates its right side first, so list() has added its objects before
        // slot() is called. The reference from slot() therefore cannot go stale through that
        // growth.
        g.slot(root, s++) =
            list(d.chapters, chapters_, "Chapters", [](const Chapters& c) -> std::vector<Value> {
                return {Value::ofBool(c.isUnlock), Value::ofInt32(c.unlockLevels)};
            });
        g.slot(root, s++) = Value::ofInt32(d.continuesDaysPlaying);
        // The five lists share one element class and differ only in their slot, so their order
        // here must be that of the members Bikes to Hele in root_.
        for (const auto* vehicles : {&d.Bikes, &d.Cars, &d.Boats, &d.Trucks, &d.Hele}) {
            g.slot(root, s++) =
                list(*vehicles, bike_, "PlayerBike",
                     [](const PlayerBike& b) -> std::vector<Value> { return {Value::ofBool(b.isUnlock)}; });
        }
        g.slot(root, s++) = list(d.Guns, gun_, "PlayerGun", [](const PlayerGun& x) -> std::vector<Value> {
            return {Value::ofBool(x.isUnlock), Value::ofInt32(x.Ammo)};
        });
        if (d.oldDate) {
            const DateAndTime& t = *d.oldDate;
            g.slot(root, s++) =
                object(date_, {Value::ofInt32(t.year), Value::ofInt32(t.month), Value::ofInt32(t.day),
                               Value::ofInt32(t.hour), Value::ofInt32(t.minute), Value::ofInt32(t.second)});
        } else {
            // An absent date still uses up its slot; without this the character list would land in
            // slot 12 instead of 13.
            g.slot(root, s++) = Value::null();
        }
        g.slot(root, s++) =
            list(d.character, character_, "Character",
                 [](const Character& c) -> std::vector<Value> { return {Value::ofBool(c.isUnlock)}; });
        // g is a member, so a plain return would copy the whole graph.
        return std::move(g);
    }

private:
    TypeInfo classType(const char* name) const { return TypeInfo::ofClass(name, library_); }

    // Values are given in the member order of the class and may not outnumber its members, since
    // value i goes straight to slot i.
    Value object(std::uint32_t classIndex, const std::vector<Value>& values) {
        const auto o = g.addClassObject(classIndex);
        for (std::uint32_t i = 0; i < values.size(); ++i) g.slot(o, i) = values[i];
        return Value::reference(o);
    }

    // Keeps absent and empty apart: no list becomes a null value, an empty list an array of length
    // 0. Missing items keep their place as null elements, so a list of one item and one gap is
    // written as length 2 with a reference and a null. Extractor::list() undoes exactly this.
    template <class T, class F>
    Value list(const std::optional<RecordList<T>>& items, std::uint32_t classIndex, const char* className,
               F fields) {
        if (!items) return Value::null();
        ArrayInfo info;
        info.kind = ArrayKind::Single;
        info.element = classType(className);
        info.lengths.push_back(static_cast<std::int32_t>(items->size()));
        const auto array = g.addArray(std::move(info));
        for (std::uint32_t i = 0; i < items->size(); ++i) {
            const auto& item = (*items)[i];
            // The element object is added to the graph before the array's slot is looked up, for
            // the same reason as with the root's lists.
            const Value v = item ? object(classIndex, fields(*item)) : Value::null();
            g.slot(array, i) = v;
        }
        return Value::reference(array);
    }

    Graph g;
    // Indices that g handed out for the library and the classes; they mean nothing in another
    // graph.
    std::uint32_t library_ = 0, chapters_ = 0, bike_ = 0, gun_ = 0, character_ = 0, date_ = 0, root_ = 0;
};

// --- Reading ----------------------------------------------------------------------------

struct BadRecord {
    // Becomes Decoded::error unchanged, so it is worded to be read on its own.
    std::string why;
};

/// The record classes the codec reads and the members it reads from each, in reading order.
enum class Record : std::uint8_t { GameData, Chapters, PlayerBike, PlayerGun, Character, DateAndTime };
// The member count of GameData, the largest record. A fifteenth member there needs a larger value
// here.
constexpr std::size_t kMaxMembers = 14;
struct Shape {
    std::string_view className;
    std::array<std::string_view, kMaxMembers> members;  // empty past the last
};
// Indexed by Record and cast back to it, so both must keep the same order: Record::PlayerGun is 3
// and so is its entry. The positions within each member list are the numbers the Extractor passes
// around, such as 1 for Ammo.
constexpr std::array<Shape, 6> kShapes{{
    {"GameData",
     {"isFirstTime", "isConsentAccept", "isUnlimitedAmmo", "coins", "chapters", "continuesDaysPlaying",
      "Bikes", "Cars", "Boats", "Trucks", "Hele", "Guns", "oldDate", "character"}},
    {"Chapters", {"isUnlock", "unlockLevels"}},
    {"PlayerBike", {"isUnlock"}},
    {"PlayerGun", {"isUnlock", "Ammo"}},
    {"Character", {"isUnlock"}},
    {"DateAndTime", {"year", "month", "day", "hour", "minute", "second"}},
}};

/// Where the members of one record class sit in a class of the stream (-1: missing).
struct Layout {
    Record record;
    // Indexed by our member number; the value is that member's position in the stream's class.
    std::array<int, kMaxMembers> slot;
};

// Holds a reference to the graph, which must outlive it. known_ can point into the object itself,
// so a copied Extractor would still use the table of its source.
class Extractor {
public:
    explicit Extractor(const Graph& g) : g_(g) {
        // Up to 8 classes fit in place; a ninth moves the whole table to the heap. The size is
        // settled here once, which keeps the Layout pointers given out by layout() valid while
        // further classes are being matched.
        if (g.classes.size() > local_.size()) heap_.resize(g.classes.size());
        known_ = heap_.empty() ? local_.data() : heap_.data();
    }

    GameData root() {
        const Object& o = g_.rootObject();
        if (o.kind != Object::Kind::Class) throw BadRecord{"the root object is not a class object"};
        const Layout* l = layout(o, Record::GameData);
        if (l == nullptr) {
            throw BadRecord{"the root object is of class \"" + g_.classOf(o).name + "\", not GameData"};
        }
        // Members in the order of kShapes.
        std::size_t m = 0;
        // The plain members below pass their own initial value as the fallback, so those defaults
        // are stated in GameData alone.
        GameData d;
        d.isFirstTime = boolean(o, *l, m++, d.isFirstTime);
        d.isConsentAccept = boolean(o, *l, m++, d.isConsentAccept);
        d.isUnlimitedAmmo = boolean(o, *l, m++, d.isUnlimitedAmmo);
        d.coins = integer(o, *l, m++, d.coins);
        d.chapters = list<Chapters>(o, *l, m++, Record::Chapters, [this](const Object& e, const Layout& el) {
            // The numbers are the member's position in kShapes, then the fallback: a chapter
            // without unlockLevels gets 1.
            return Chapters{boolean(e, el, 0, false), integer(e, el, 1, 1)};
        });
        d.continuesDaysPlaying = integer(o, *l, m++, d.continuesDaysPlaying);
        auto bike = [this](const Object& e, const Layout& el) {
            return PlayerBike{boolean(e, el, 0, false)};
        };
        d.Bikes = list<PlayerBike>(o, *l, m++, Record::PlayerBike, bike);
        d.Cars = list<PlayerBike>(o, *l, m++, Record::PlayerBike, bike);
        d.Boats = list<PlayerBike>(o, *l, m++, Record::PlayerBike, bike);
        d.Trucks = list<PlayerBike>(o, *l, m++, Record::PlayerBike, bike);
        d.Hele = list<PlayerBike>(o, *l, m++, Record::PlayerBike, bike);
        d.Guns = list<PlayerGun>(o, *l, m++, Record::PlayerGun, [this](const Object& e, const Layout& el) {
            // A gun whose class has no Ammo member is read with 0.
            return PlayerGun{boolean(e, el, 0, false), integer(e, el, 1, 0)};
        });
        if (const Object* t = child(o, *l, m++, Record::DateAndTime)) {
            // Cannot be null here: child() has already matched this object's class against
            // DateAndTime.
            const Layout& tl = *layout(*t, Record::DateAndTime);
            d.oldDate = DateAndTime{integer(*t, tl, 0, 0), integer(*t, tl, 1, 0), integer(*t, tl, 2, 0),
                                    integer(*t, tl, 3, 0), integer(*t, tl, 4, 0), integer(*t, tl, 5, 0)};
        }
        d.character = list<Character>(
            o, *l, m++, Record::Character,
            [this](const Object& e, const Layout& el) { return Character{boolean(e, el, 0, false)}; });
        return d;
    }

private:
    static std::string_view memberName(const Layout& l, std::size_t m) {
        return kShapes[static_cast<std::size_t>(l.record)].members[m];
    }
    static std::string_view className(Record r) { return kShapes[static_cast<std::size_t>(r)].className; }

    /// The layout of the class of class object `o` if that class is `record`, else null. Each
    /// class of the stream is matched against the record classes once, however many objects
    /// share it.
    const Layout* layout(const Object& o, Record record) {
        // o.info is taken as a class index, so callers must have checked that the object is of
        // kind Class.
        Known& known = known_[o.info];
        if (known.state == Known::Unseen) {
            const ClassInfo& c = g_.classOf(o);
            // Set before the search, so a class that matches none of ours is remembered as such
            // and not searched for again.
            known.state = Known::Foreign;
            for (std::size_t r = 0; r < kShapes.size(); ++r) {
                if (c.name != kShapes[r].className) continue;
                known.state = Known::Ours;
                known.layout.record = static_cast<Record>(r);
                // Position 0 is a valid slot, so a missing member needs a value outside the range.
                known.layout.slot.fill(-1);
                // Each of our members takes the first member of that name. Our own files list
                // them in our order, so the member at the same place is tried first.
                const auto& ours = kShapes[r].members;
                // If a stream lists Chapters as unlockLevels, isUnlock, then j = 0 is found at m =
                // 1 and j = 1 at m = 0. The slots become 1, 0 and the rest stay -1, so reading
                // isUnlock takes the stream's second value.
                for (std::size_t j = 0; j < c.memberNames.size(); ++j) {
                    const std::string& name = c.memberNames[j];
                    std::size_t m = j;
                    // The bound is tested first because a stream class may have more members than
                    // our table has room for.
                    if (m >= kMaxMembers || ours[m] != name) {
                        m = 0;
                        while (m < kMaxMembers && ours[m] != name) ++m;
                    }
                    // An empty name in the stream would match the unused tail of the table, so it
                    // is left out. The test for a negative slot keeps the first of several members
                    // with the same name.
                    if (m < kMaxMembers && !ours[m].empty() && known.layout.slot[m] < 0)
                        known.layout.slot[m] = static_cast<int>(j);
                }
                break;
            }
        }
        // A class can be one of ours and still the wrong one: asking for PlayerGun on a PlayerBike
        // object gives null.
        return known.state == Known::Ours && known.layout.record == record ? &known.layout : nullptr;
    }

    const Value* member(const Object& o, const Layout& l, std::size_t m) const {
        // Null here means the class lacks the member, which is different from a member that is
        // present and holds a null value.
        const int i = l.slot[m];
        return i < 0 ? nullptr : &g_.value(o, static_cast<std::uint32_t>(i));
    }
    // Used for error texts only, giving for example "member coins of GameData (object id 1)".
    std::string where(const Object& o, const Layout& l, std::size_t m) const {
        return "member " + std::string(memberName(l, m)) + " of " + g_.classOf(o).name + " (object id " +
               std::to_string(o.id) + ")";
    }
    // Only a missing member takes the fallback. A present one of another type rejects the whole
    // record rather than being converted.
    bool boolean(const Object& o, const Layout& l, std::size_t m, bool fallback) const {
        const Value* v = member(o, l, m);
        if (v == nullptr) return fallback;
        if (!v->isPrimitive(PrimitiveType::Boolean)) throw BadRecord{where(o, l, m) + " is not a Boolean"};
        return v->asBool();
    }
    std::int32_t integer(const Object& o, const Layout& l, std::size_t m, std::int32_t fallback) const {
        const Value* v = member(o, l, m);
        if (v == nullptr) return fallback;
        if (!v->isPrimitive(PrimitiveType::Int32)) throw BadRecord{where(o, l, m) + " is not an Int32"};
        return v->asInt32();
    }
    /// The class object a member refers to, null for a null or missing member.
    const Object* child(const Object& o, const Layout& l, std::size_t m, Record record) {
        const Value* v = member(o, l, m);
        if (v == nullptr || v->isNull()) return nullptr;
        if (!v->isReference()) throw BadRecord{where(o, l, m) + " is not an object"};
        const Object& t = g_.target(*v);
        // Besides rejecting other classes, this guarantees that the caller's own layout() call on
        // the result succeeds.
        if (t.kind != Object::Kind::Class || layout(t, record) == nullptr) {
            throw BadRecord{where(o, l, m) + " does not refer to a " + std::string(className(record))};
        }
        return &t;
    }
    template <class T, class F>
    std::optional<RecordList<T>> list(const Object& o, const Layout& l, std::size_t m, Record record,
                                      F element) {
        const Value* v = member(o, l, m);
        if (v == nullptr || v->isNull()) return std::nullopt;
        if (!v->isReference()) throw BadRecord{where(o, l, m) + " is not an array"};
        const Object& a = g_.target(*v);
        if (a.kind != Object::Kind::Array) throw BadRecord{where(o, l, m) + " does not refer to an array"};
        const ArrayInfo& info = g_.arrayOf(a);
        // Elements are read from index 0 upwards, so an array with a different lower bound is
        // refused. No stated bounds count as 0.
        const bool singleDimension =
            info.lengths.size() == 1 && (info.lowerBounds.empty() || info.lowerBounds[0] == 0);
        // The declared element class must match even when the array is empty or holds only nulls.
        // Both class kinds are accepted because the name decides, not the library.
        if (!singleDimension || info.kind == ArrayKind::Jagged || info.kind == ArrayKind::JaggedOffset ||
            (info.element.type != BinaryType::Class && info.element.type != BinaryType::SystemClass) ||
            info.element.className != className(record)) {
            throw BadRecord{where(o, l, m) + " is not a single-dimension array of " +
                            std::string(className(record))};
        }
        RecordList<T> out;
        out.reserve(a.count);
        for (std::uint32_t i = 0; i < a.count; ++i) {
            const Value& e = g_.value(a, i);
            // A null element stays as a gap, since position carries meaning: the progress of mode
            // m is entry m - 1 of chapters, and dropping a gap would shift the later ones.
            if (e.isNull()) {
                out.emplace_back(std::nullopt);
                continue;
            }
            // The array's declared element class does not vouch for the objects it refers to, so
            // each one's class is checked as well.
            const Object& t = g_.target(e);
            const Layout* el = t.kind == Object::Kind::Class ? layout(t, record) : nullptr;
            if (el == nullptr) {
                throw BadRecord{"element " + std::to_string(i) + " of " + where(o, l, m) + " is not a " +
                                std::string(className(record))};
            }
            out.emplace_back(element(t, *el));
        }
        return out;
    }

    /// What is known of one class of the stream.
    struct Known {
        enum State : std::uint8_t { Unseen, Foreign, Ours } state = Unseen;  // Foreign: none of ours
        Layout layout{};
    };
    const Graph& g_;
    // By class index: in place for a stream of a few classes (ours has six), else on the heap.
    std::array<Known, 8> local_{};
    std::vector<Known> heap_;
    Known* known_ = nullptr;
};

}  // namespace

std::string GameDataCodec::encode(const GameData& data, std::string* error) {
    const Graph graph = Builder().build(data);
    engine::nrbf::WriteResult written = engine::nrbf::write(graph);
    if (!written) {
        // Left untouched on success, so callers should judge by the returned bytes and not by old
        // text in error.
        if (error) *error = written.error;
        return {};
    }
    return std::move(written.bytes);
}

GameDataCodec::Decoded GameDataCodec::decode(std::string_view bytes) {
    Decoded out;
    engine::nrbf::ReadOptions options;
    // Has the reader apply the save file's own limit of 1,048,576 bytes.
    options.maxBytes = kMaxFileBytes;
    const engine::nrbf::ReadResult r = engine::nrbf::read(bytes, options);
    if (!r) {
        out.error = r.error.describe();
        return out;
    }
    // root() returns only a finished record, so out.data stays empty when it throws. Exceptions
    // other than BadRecord pass through to the caller.
    try {
        out.data = Extractor(*r.graph).root();
    } catch (const BadRecord& bad) {
        out.error = bad.why;
    }
    return out;
}

}  // namespace patrol
