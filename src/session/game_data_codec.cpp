#include "session/game_data_codec.hpp"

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

ClassInfo classInfo(const char* name, std::vector<std::pair<const char*, TypeInfo>> members) {
    ClassInfo c;
    c.name = name;
    c.library = GameDataCodec::kLibraryName;
    for (auto& [member, type] : members) {
        c.memberNames.emplace_back(member);
        c.memberTypes.push_back(std::move(type));
    }
    return c;
}

const TypeInfo kBool = TypeInfo::ofPrimitive(PrimitiveType::Boolean);
const TypeInfo kInt = TypeInfo::ofPrimitive(PrimitiveType::Int32);
TypeInfo classType(const char* name) {
    return TypeInfo::ofClass(name, GameDataCodec::kLibraryName);
}

class Builder {
public:
    Builder() {
        chapters_ = g.addClass(classInfo("Chapters", {{"isUnlock", kBool}, {"unlockLevels", kInt}}));
        bike_ = g.addClass(classInfo("PlayerBike", {{"isUnlock", kBool}}));
        gun_ = g.addClass(classInfo("PlayerGun", {{"isUnlock", kBool}, {"Ammo", kInt}}));
        character_ = g.addClass(classInfo("Character", {{"isUnlock", kBool}}));
        date_ = g.addClass(classInfo("DateAndTime", {{"year", kInt},
                                                     {"month", kInt},
                                                     {"day", kInt},
                                                     {"hour", kInt},
                                                     {"minute", kInt},
                                                     {"second", kInt}}));
        root_ = g.addClass(classInfo("GameData", {{"isFirstTime", kBool},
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
        std::uint32_t s = 0;
        g.slot(root, s++) = Value::ofBool(d.isFirstTime);
        g.slot(root, s++) = Value::ofBool(d.isConsentAccept);
        g.slot(root, s++) = Value::ofBool(d.isUnlimitedAmmo);
        g.slot(root, s++) = Value::ofInt32(d.coins);
        g.slot(root, s++) =
            list(d.chapters, chapters_, "Chapters", [](const Chapters& c) -> std::vector<Value> {
                return {Value::ofBool(c.isUnlock), Value::ofInt32(c.unlockLevels)};
            });
        g.slot(root, s++) = Value::ofInt32(d.continuesDaysPlaying);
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
            g.slot(root, s++) = Value::null();
        }
        g.slot(root, s++) =
            list(d.character, character_, "Character",
                 [](const Character& c) -> std::vector<Value> { return {Value::ofBool(c.isUnlock)}; });
        return std::move(g);
    }

private:
    Value object(std::uint32_t classIndex, const std::vector<Value>& values) {
        const auto o = g.addClassObject(classIndex);
        for (std::uint32_t i = 0; i < values.size(); ++i) g.slot(o, i) = values[i];
        return Value::reference(o);
    }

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
            const Value v = item ? object(classIndex, fields(*item)) : Value::null();
            g.slot(array, i) = v;
        }
        return Value::reference(array);
    }

    Graph g;
    std::uint32_t chapters_ = 0, bike_ = 0, gun_ = 0, character_ = 0, date_ = 0, root_ = 0;
};

// --- Reading ----------------------------------------------------------------------------

struct BadRecord {
    std::string why;
};

class Extractor {
public:
    explicit Extractor(const Graph& g) : g_(g) {}

    GameData root() {
        const Object& o = g_.rootObject();
        if (o.kind != Object::Kind::Class) throw BadRecord{"the root object is not a class object"};
        if (g_.classOf(o).name != "GameData") {
            throw BadRecord{"the root object is of class \"" + g_.classOf(o).name + "\", not GameData"};
        }
        GameData d;
        d.isFirstTime = boolean(o, "isFirstTime", d.isFirstTime);
        d.isConsentAccept = boolean(o, "isConsentAccept", d.isConsentAccept);
        d.isUnlimitedAmmo = boolean(o, "isUnlimitedAmmo", d.isUnlimitedAmmo);
        d.coins = integer(o, "coins", d.coins);
        d.chapters = list<Chapters>(o, "chapters", "Chapters", [this](const Object& e) {
            return Chapters{boolean(e, "isUnlock", false), integer(e, "unlockLevels", 1)};
        });
        d.continuesDaysPlaying = integer(o, "continuesDaysPlaying", d.continuesDaysPlaying);
        auto bike = [this](const Object& e) { return PlayerBike{boolean(e, "isUnlock", false)}; };
        d.Bikes = list<PlayerBike>(o, "Bikes", "PlayerBike", bike);
        d.Cars = list<PlayerBike>(o, "Cars", "PlayerBike", bike);
        d.Boats = list<PlayerBike>(o, "Boats", "PlayerBike", bike);
        d.Trucks = list<PlayerBike>(o, "Trucks", "PlayerBike", bike);
        d.Hele = list<PlayerBike>(o, "Hele", "PlayerBike", bike);
        d.Guns = list<PlayerGun>(o, "Guns", "PlayerGun", [this](const Object& e) {
            return PlayerGun{boolean(e, "isUnlock", false), integer(e, "Ammo", 0)};
        });
        if (const Object* t = child(o, "oldDate", "DateAndTime")) {
            d.oldDate =
                DateAndTime{integer(*t, "year", 0), integer(*t, "month", 0),  integer(*t, "day", 0),
                            integer(*t, "hour", 0), integer(*t, "minute", 0), integer(*t, "second", 0)};
        }
        d.character = list<Character>(o, "character", "Character", [this](const Object& e) {
            return Character{boolean(e, "isUnlock", false)};
        });
        return d;
    }

private:
    const Value* member(const Object& o, const char* name) const {
        const int i = g_.classOf(o).memberIndex(name);
        return i < 0 ? nullptr : &g_.value(o, static_cast<std::uint32_t>(i));
    }
    std::string where(const Object& o, const char* name) const {
        return "member " + std::string(name) + " of " + g_.classOf(o).name + " (object id " +
               std::to_string(o.id) + ")";
    }
    bool boolean(const Object& o, const char* name, bool fallback) const {
        const Value* v = member(o, name);
        if (v == nullptr) return fallback;
        if (!v->isPrimitive(PrimitiveType::Boolean)) throw BadRecord{where(o, name) + " is not a Boolean"};
        return v->asBool();
    }
    std::int32_t integer(const Object& o, const char* name, std::int32_t fallback) const {
        const Value* v = member(o, name);
        if (v == nullptr) return fallback;
        if (!v->isPrimitive(PrimitiveType::Int32)) throw BadRecord{where(o, name) + " is not an Int32"};
        return v->asInt32();
    }
    /// The class object a member refers to, null for a null or missing member.
    const Object* child(const Object& o, const char* name, const char* className) const {
        const Value* v = member(o, name);
        if (v == nullptr || v->isNull()) return nullptr;
        if (!v->isReference()) throw BadRecord{where(o, name) + " is not an object"};
        const Object& t = g_.target(*v);
        if (t.kind != Object::Kind::Class || g_.classOf(t).name != className) {
            throw BadRecord{where(o, name) + " does not refer to a " + className};
        }
        return &t;
    }
    template <class T, class F>
    std::optional<RecordList<T>> list(const Object& o, const char* name, const char* className, F element) {
        const Value* v = member(o, name);
        if (v == nullptr || v->isNull()) return std::nullopt;
        if (!v->isReference()) throw BadRecord{where(o, name) + " is not an array"};
        const Object& a = g_.target(*v);
        if (a.kind != Object::Kind::Array) throw BadRecord{where(o, name) + " does not refer to an array"};
        const ArrayInfo& info = g_.arrayOf(a);
        const bool singleDimension =
            info.lengths.size() == 1 && (info.lowerBounds.empty() || info.lowerBounds[0] == 0);
        if (!singleDimension || info.kind == ArrayKind::Jagged || info.kind == ArrayKind::JaggedOffset ||
            (info.element.type != BinaryType::Class && info.element.type != BinaryType::SystemClass) ||
            info.element.className != className) {
            throw BadRecord{where(o, name) + " is not a single-dimension array of " + className};
        }
        RecordList<T> out;
        out.reserve(a.count);
        for (std::uint32_t i = 0; i < a.count; ++i) {
            const Value& e = g_.value(a, i);
            if (e.isNull()) {
                out.emplace_back(std::nullopt);
                continue;
            }
            const Object& t = g_.target(e);
            if (t.kind != Object::Kind::Class || g_.classOf(t).name != className) {
                throw BadRecord{"element " + std::to_string(i) + " of " + where(o, name) + " is not a " +
                                className};
            }
            out.emplace_back(element(t));
        }
        return out;
    }

    const Graph& g_;
};

}  // namespace

std::string GameDataCodec::encode(const GameData& data, std::string* error) {
    const Graph graph = Builder().build(data);
    engine::nrbf::WriteResult written = engine::nrbf::write(graph);
    if (!written) {
        if (error) *error = written.error;
        return {};
    }
    return std::move(written.bytes);
}

GameDataCodec::Decoded GameDataCodec::decode(std::string_view bytes) {
    Decoded out;
    engine::nrbf::ReadOptions options;
    options.maxBytes = kMaxFileBytes;
    const engine::nrbf::ReadResult r = engine::nrbf::read(bytes, options);
    if (!r) {
        out.error = r.error.describe();
        return out;
    }
    try {
        out.data = Extractor(*r.graph).root();
    } catch (const BadRecord& bad) {
        out.error = bad.why;
    }
    return out;
}

}  // namespace patrol
