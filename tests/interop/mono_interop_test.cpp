// The .NET runtime's own binary formatter (Mono's) must read the files we write, and we must
// read the files it writes. A small C# program with the record classes declared as the game's
// C# code declared them does both; each side prints the record one field per line and the
// prints are compared.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "session/game_data.hpp"
#include "session/game_data_codec.hpp"

namespace {

namespace fs = std::filesystem;
using patrol::GameData;
using patrol::GameDataCodec;

// The status starts at -1, so a command that could not be launched at all is never mistaken for
// one that succeeded.
struct Command {
    int status = -1;
    std::string out;
};

// Error output is folded into the normal output so that a failed command explains itself in the
// test log. The pipe is read to its end before it is closed, because the child may still be
// writing. The status is the one pclose returns, where 0 means a normal exit with code 0.
Command run(const std::string& command) {
    Command r;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (p == nullptr) return r;
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    r.status = ::pclose(p);
    return r;
}

// Single quotes keep the shell from splitting a path at its spaces or expanding characters in it.
std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// A file that cannot be opened yields an empty string rather than an error, so callers comparing
// two texts need some other proof that there was content.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Binary mode matters because the encoded record may contain any byte, and newline translation
// would alter it.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// The same print as the C# program's.
std::string b(bool v) {
    return v ? "true" : "false";
}
// Keeps three states apart in the print: an absent list is "name=null", an empty one is
// "name.length=0", and an empty slot is "name[i]=null". The item callback runs only for slots that
// hold a record and receives the indexed name as the prefix for its lines.
template <class T, class F>
void list(std::ostringstream& o, const std::string& name, const std::optional<patrol::RecordList<T>>& l,
          F item) {
    if (!l) {
        o << name << "=null\n";
        return;
    }
    o << name << ".length=" << l->size() << "\n";
    for (size_t i = 0; i < l->size(); ++i) {
        const std::string at = name + "[" + std::to_string(i) + "]";
        if (!(*l)[i]) {
            o << at << "=null\n";
        } else {
            item(o, at, *(*l)[i]);
        }
    }
}
// Prints are compared as whole strings, so the order of the fields, their spelling and the line
// breaks all have to match the C# program's. A new field must be added on both sides at the same
// place.
std::string dump(const GameData& d) {
    std::ostringstream o;
    o << "isFirstTime=" << b(d.isFirstTime) << "\nisConsentAccept=" << b(d.isConsentAccept)
      << "\nisUnlimitedAmmo=" << b(d.isUnlimitedAmmo) << "\ncoins=" << d.coins << "\n";
    list(o, "chapters", d.chapters, [](auto& s, const std::string& at, const patrol::Chapters& c) {
        s << at << ".isUnlock=" << b(c.isUnlock) << "\n" << at << ".unlockLevels=" << c.unlockLevels << "\n";
    });
    o << "continuesDaysPlaying=" << d.continuesDaysPlaying << "\n";
    // All five vehicle lists hold the same record type, so one printer serves them.
    auto bike = [](auto& s, const std::string& at, const patrol::PlayerBike& x) {
        s << at << ".isUnlock=" << b(x.isUnlock) << "\n";
    };
    list(o, "Bikes", d.Bikes, bike);
    list(o, "Cars", d.Cars, bike);
    list(o, "Boats", d.Boats, bike);
    list(o, "Trucks", d.Trucks, bike);
    list(o, "Hele", d.Hele, bike);
    list(o, "Guns", d.Guns, [](auto& s, const std::string& at, const patrol::PlayerGun& g) {
        s << at << ".isUnlock=" << b(g.isUnlock) << "\n" << at << ".Ammo=" << g.Ammo << "\n";
    });
    if (!d.oldDate) {
        o << "oldDate=null\n";
    } else {
        const auto& t = *d.oldDate;
        o << "oldDate=" << t.year << ' ' << t.month << ' ' << t.day << ' ' << t.hour << ' ' << t.minute << ' '
          << t.second << "\n";
    }
    list(o, "character", d.character, [](auto& s, const std::string& at, const patrol::Character& c) {
        s << at << ".isUnlock=" << b(c.isUnlock) << "\n";
    });
    return o.str();
}

// The C# program is compiled once for the whole suite, and its outcome is kept in static members
// that each test's SetUp examines before the body runs.
class MonoInterop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Both tools are needed, the compiler to build the program and the runtime to run it; the
        // shell's && gives success only if both are found.
        const bool haveMono = run("command -v mcs && command -v mono").status == 0;
        if (!haveMono) {
            missing_ = true;
            return;
        }
        // The process id in the name keeps test processes running at the same time out of each
        // other's files.
        dir_ = fs::temp_directory_path() / ("pc_interop_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        exe_ = dir_ / "SaveInterop.exe";
        const Command compiled = run("mcs -nologo -out:" + quoted(exe_) + " " +
                                     quoted(fs::path(PC_SOURCE_DIR) / "tests/interop/SaveInterop.cs"));
        compileLog_ = compiled.out;
        // The result is only recorded here; SetUp asserts it, so every affected test fails with
        // the compiler's output in its message.
        compiled_ = compiled.status == 0;
    }
    static void TearDownTestSuite() {
        // With an error code passed in, a failed clean-up does not throw. The directory name is
        // still empty when the tools were missing, and then there is nothing to remove.
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    void SetUp() override {
        if (missing_) {
            // Missing tools normally skip the tests; a build that depends on this check sets the
            // variable to 1 and gets a failure instead.
            const char* require = std::getenv("PC_REQUIRE_MONO");
            if (require != nullptr && std::string(require) == "1") {
                FAIL() << "mcs and mono are required (PC_REQUIRE_MONO=1) but were not found";
            }
            GTEST_SKIP()
                << "mcs/mono not installed; the interoperability test needs mono-mcs and mono-runtime";
        }
        ASSERT_TRUE(compiled_) << "the C# side did not compile:\n" << compileLog_;
    }
    static std::string mono(const std::string& args) {
        const Command r = run("mono " + quoted(exe_) + " " + args);
        // A fatal assertion cannot be used in a function that returns a value, so a failed run is
        // noted and its output is still returned for comparison.
        EXPECT_EQ(r.status, 0) << r.out;
        return r.out;
    }

    static inline bool missing_ = false;
    static inline bool compiled_ = false;
    static inline std::string compileLog_;
    static inline fs::path dir_;
    static inline fs::path exe_;
};

// Moves fields away from their defaults and includes extremes: a negative day count and the
// smallest 32-bit integer. That number is written as a subtraction because 2147483648 does not fit
// an int before the minus sign applies.
GameData variedRecord() {
    GameData d = GameData::defaultRecord();
    d.isFirstTime = false;
    d.isConsentAccept = true;
    d.isUnlimitedAmmo = true;
    d.coins = 123456;
    (*d.chapters)[0]->unlockLevels = 20;
    (*d.chapters)[3] = patrol::Chapters{true, 7};
    d.continuesDaysPlaying = -3;
    (*d.Boats)[4] = patrol::PlayerBike{true};
    (*d.Guns)[6] = patrol::PlayerGun{true, -2147483647 - 1};
    d.oldDate = patrol::DateAndTime{2023, 12, 31, 23, 59, 58};
    return d;
}

// Covers nulls at every level: whole lists, the date and single slots. Two neighbouring guns are
// cleared as well as one lone chapter, since the binary format can store a run of nulls as one
// counted record. The empty Hele list must stay distinct from the absent Cars list.
GameData recordWithNulls() {
    GameData d = GameData::defaultRecord();
    d.Cars.reset();
    d.oldDate.reset();
    d.character.reset();
    (*d.chapters)[1].reset();
    (*d.Guns)[0].reset();
    (*d.Guns)[1].reset();
    d.Hele = patrol::RecordList<patrol::PlayerBike>{};
    return d;
}

// A record with only four chapters and two lists absent, the same shape that the "four" file is
// checked for below.
GameData olderRecord() {
    GameData d = GameData::defaultRecord();
    d.chapters->resize(4);
    d.Trucks.reset();
    d.Hele.reset();
    return d;
}

TEST_F(MonoInterop, TheRuntimeReadsEveryFileWeWriteFieldByField) {
    const std::vector<std::pair<std::string, GameData>> records = {
        {"default", GameData::defaultRecord()},
        {"varied", variedRecord()},
        {"nulls", recordWithNulls()},
        {"older", olderRecord()},
    };
    for (const auto& [name, record] : records) {
        const fs::path file = dir_ / ("ours_" + name);
        writeBytes(file, GameDataCodec::encode(record));
        // The program's print of our file is held against our print of the record in memory, so a
        // field misplaced in the encoding shows up under its own name.
        EXPECT_EQ(mono("read " + quoted(file)), dump(record)) << name;
    }
}

TEST_F(MonoInterop, WeReadEveryFileTheRuntimeWritesFieldByField) {
    const fs::path out = dir_ / "theirs";
    fs::create_directories(out);
    // One call writes all the samples, each as a binary file with a matching ".txt" print beside
    // it.
    mono("write " + quoted(out));
    for (const char* name : {"six", "four", "five", "nulls"}) {
        const auto decoded = GameDataCodec::decode(readText(out / name));
        // The decoded data is dereferenced on the next line, so a failed decode has to end the
        // test here.
        ASSERT_TRUE(decoded) << name << ": " << decoded.error;
        EXPECT_EQ(dump(*decoded.data), readText(out / (std::string(name) + ".txt"))) << name;
    }
    // Spot checks so that the comparison above cannot pass on two empty prints.
    const auto four = GameDataCodec::decode(readText(out / "four"));
    ASSERT_TRUE(four);
    EXPECT_EQ(four.data->chapters->size(), 4u);
    EXPECT_FALSE(four.data->Trucks.has_value());
    EXPECT_FALSE(four.data->Hele.has_value());
    EXPECT_EQ(four.data->coins, 2250);
    const auto nulls = GameDataCodec::decode(readText(out / "nulls"));
    ASSERT_TRUE(nulls);
    EXPECT_FALSE(nulls.data->Bikes.has_value());
    EXPECT_FALSE((*nulls.data->chapters)[2].has_value());
    EXPECT_FALSE((*nulls.data->character)[2].has_value());
    // Slot 2 is null and slot 4 still holds its record, which shows that the null did not shift
    // the elements after it.
    EXPECT_TRUE((*nulls.data->character)[4]->isUnlock);
}

TEST_F(MonoInterop, ARuntimeFileWrittenAgainByUsIsReadByTheRuntimeUnchanged) {
    const fs::path out = dir_ / "again";
    fs::create_directories(out);
    mono("write " + quoted(out));
    const auto five = GameDataCodec::decode(readText(out / "five"));
    ASSERT_TRUE(five) << five.error;
    const fs::path ours = out / "five_ours";
    writeBytes(ours, GameDataCodec::encode(*five.data));
    // The fields are compared through the runtime's own prints on both sides, not the bytes of the
    // two files, so our encoding may differ in layout as long as it reads back the same.
    EXPECT_EQ(mono("read " + quoted(ours)), readText(out / "five.txt"));
}

}  // namespace
