/*
 * Exercises the Application service: loading and checking a JSON settings file, deciding which
 * addresses openURL accepts, passing them to an external program on the desktop host, and keeping
 * the quit and frame-rate requests. Each test has its own World and takes the service from it, so
 * settings and host start fresh. The bad-settings cases change one value of the shipped file,
 * write the result to a scratch directory and load it after a good load, whose values must
 * survive. The desktop tests use a small shell script as the opener and poll the file it writes
 * while running frames.
 */
#include "platform/app/application.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/world.hpp"
#include "support/log_capture.hpp"
#include "support/scratch_dir.hpp"

namespace {

using engine::Application;
using testing_support::LogCapture;
using testing_support::ScratchDir;

// PC_SOURCE_DIR has to be defined by the build as the root of the source tree; the tests read the
// real shipped file and not a copy, so changing its names or links can fail them.
const std::string kSettings = std::string(PC_SOURCE_DIR) + "/content/settings.json";

// Bytes are returned unchanged because the stream is binary. A file that cannot be opened gives an
// empty string and no error, so callers that care must check for that.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ApplicationSettings, TheShippedSettingsLoadAndGiveTheIdentity) {
    engine::World world;
    auto& app = world.service<Application>();
    // loadSettings returns the error text, and an empty string means success.
    ASSERT_EQ(app.loadSettings(kSettings), "");
    EXPECT_TRUE(app.hasSettings());
    EXPECT_EQ(app.productName(), "Patrol City");
    EXPECT_EQ(app.identifier(), "com.patrolcity.game");
    EXPECT_EQ(app.platformName(), "Headless");
    // The platform name follows the host and not the loaded settings: it changes here without a
    // second load.
    app.setHost(Application::Host::Desktop);
    EXPECT_EQ(app.platformName(), "Linux");
    const auto& s = app.settings();
    for (const std::string* link :
         {&s.links.privacyPolicy, &s.links.terms, &s.links.developerPage, &s.links.storePage}) {
        // The shipped links go through the same kind of check that openURL relies on; an empty
        // result means there is no problem, and the link is printed if there is one.
        EXPECT_EQ(Application::addressProblem(*link), "") << *link;
    }
    EXPECT_FALSE(s.mainAdSdk.interstitial.empty());
    EXPECT_FALSE(s.secondAdSdk.selectionPlacement.empty());
}

TEST(ApplicationSettings, TheContentDirectoryLocatesTheSettingsFile) {
    engine::World world;
    auto& app = world.service<Application>();
    // With no path given, loadSettings looks in the content directory, so that directory has to be
    // set first.
    app.setContentDirectory(std::string(PC_SOURCE_DIR) + "/content");
    EXPECT_EQ(app.loadSettings(), "");
    EXPECT_EQ(app.productName(), "Patrol City");
}

// One way to spoil the shipped settings. The edit runs on a freshly parsed copy, so cases cannot
// affect each other.
struct BadSettings {
    const char* what;
    std::function<void(nlohmann::json&)> edit;
    std::string expected;  // the message after the file's path
};

class ApplicationBadSettingsTest : public ::testing::TestWithParam<BadSettings> {};

// Loads the good file first, then the spoiled one, and checks three things: the exact error text,
// that the same text was logged, and that the values of the first load are unchanged.
TEST_P(ApplicationBadSettingsTest, ABadValueStopsTheLoadNamingFileEntryAndField) {
    ScratchDir dir;
    nlohmann::json settings = nlohmann::json::parse(readFile(kSettings));
    GetParam().edit(settings);
    const std::string path = dir.file("settings.json");
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before loadSettings reads it.
    std::ofstream(path) << settings.dump();

    engine::World world;
    auto& app = world.service<Application>();
    // Without this good load, the checks at the end could not tell kept settings from ones that
    // were never there.
    ASSERT_EQ(app.loadSettings(kSettings), "");
    LogCapture log;
    const std::string error = app.loadSettings(path);
    // The whole message must match. For the MissingField case it is the scratch path followed
    // directly by ".links.terms: missing".
    EXPECT_EQ(error, path + GetParam().expected);
    EXPECT_TRUE(log.contains(error));
    // Nothing half-loaded: the earlier settings are all still there.
    EXPECT_EQ(app.productName(), "Patrol City");
    // A value from another section than the product name, so a loader that replaced sections one
    // by one before failing would be noticed.
    EXPECT_EQ(app.settings().links.privacyPolicy, "https://patrolcity.example/privacy-policy");
}

using nlohmann::json;
// Each row spoils a single thing, so the expected message names exactly that entry or field.
// Unknown names are errors too, which catches misspelt keys. The lambda at the end turns the row's
// label into the test's name, so labels must be unique and contain only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, ApplicationBadSettingsTest,
    ::testing::Values(
        BadSettings{"MissingField", [](json& j) { j["links"].erase("terms"); }, ".links.terms: missing"},
        BadSettings{"MissingEntry", [](json& j) { j.erase("mainAdSdk"); }, ".mainAdSdk: missing"},
        BadSettings{"EntryNotObject", [](json& j) { j["feedback"] = 3; }, ".feedback: expected an object"},
        BadSettings{"NotAString", [](json& j) { j["application"]["productName"] = 7; },
                    ".application.productName: expected text"},
        BadSettings{"EmptyValue", [](json& j) { j["mainAdSdk"]["rewarded"] = ""; },
                    ".mainAdSdk.rewarded: \"\" is empty"},
        BadSettings{"BadIdentifier", [](json& j) { j["application"]["identifier"] = "patrol city"; },
                    ".application.identifier: \"patrol city\" is not a reverse-domain identifier like "
                    "\"com.example.game\""},
        BadSettings{
            "ScriptLink", [](json& j) { j["links"]["privacyPolicy"] = "javascript:alert(1)"; },
            ".links.privacyPolicy: \"javascript:alert(1)\" the scheme \"javascript\" is not http, https, "
            "mailto or market"},
        BadSettings{
            "FileLink", [](json& j) { j["links"]["storePage"] = "file:///etc/passwd"; },
            ".links.storePage: \"file:///etc/passwd\" the scheme \"file\" is not http, https, mailto or "
            "market"},
        BadSettings{"LinkWithSpace", [](json& j) { j["links"]["terms"] = "https://x.example/a b"; },
                    ".links.terms: \"https://x.example/a b\" the address contains a space, a control or a "
                    "non-ASCII character"},
        BadSettings{"BadEmail", [](json& j) { j["feedback"]["email"] = "a@b?cc=c@d"; },
                    ".feedback.email: \"a@b?cc=c@d\" is not a mail address like \"name@example.com\""},
        BadSettings{"AdIdWithSpace", [](json& j) { j["secondAdSdk"]["appKey"] = "a b"; },
                    ".secondAdSdk.appKey: \"a b\" contains a space or a non-ASCII character"},
        BadSettings{"UnknownField", [](json& j) { j["links"]["privacy"] = "https://x.example"; },
                    ".links.privacy: unknown field"},
        BadSettings{"UnknownEntry", [](json& j) { j["ads"] = json::object(); }, ".ads: unknown entry"},
        BadSettings{"TopLevelArray", [](json& j) { j = json::array(); }, ": expected an object"}),
    [](const auto& param) { return std::string(param.param.what); });

TEST(ApplicationSettings, AFileThatIsNotJsonOrAbsentIsReported) {
    ScratchDir dir;
    // The text breaks off after the first key, so the file exists and opens but does not parse.
    // The second load below covers a file that cannot be opened at all.
    std::ofstream(dir.file("settings.json")) << "{\"application\": ";
    engine::World world;
    auto& app = world.service<Application>();
    EXPECT_NE(app.loadSettings(dir.file("settings.json")).find("not valid JSON"), std::string::npos);
    EXPECT_NE(app.loadSettings(dir.file("absent.json")).find(dir.file("absent.json")), std::string::npos);
    // Neither failure may leave the service claiming to have settings.
    EXPECT_FALSE(app.hasSettings());
}

TEST(ApplicationOpenURL, HeadlessRecordsAcceptedAddresses) {
    engine::World world;
    auto& app = world.service<Application>();
    // One address for each accepted scheme. The upper-case "HTTP" shows that the scheme's letter
    // case does not matter.
    const std::vector<std::string> good = {"https://patrolcity.example/privacy", "HTTP://x.example",
                                           "mailto:feedback@patrolcity.example?subject=Patrol%20City",
                                           "market://details?id=com.patrolcity.game"};
    for (const auto& a : good) EXPECT_TRUE(app.openURL(a)) << a;
    // On the headless host nothing is launched; accepted addresses are kept unchanged and in call
    // order, so the list equals the input.
    EXPECT_EQ(app.openedAddresses(), good);
}

TEST(ApplicationOpenURL, AddressesThatAreNotWebMailOrStoreAreRefused) {
    engine::World world;
    auto& app = world.service<Application>();
    LogCapture log;
    // The list mixes wrong schemes, schemes with nothing after them, a missing "//", spaces and
    // control characters, two non-ASCII bytes, and "--help", which a program could take for an
    // option instead of an address.
    const std::vector<std::string> bad = {"",
                                          "javascript:alert(1)",
                                          "file:///etc/passwd",
                                          "--help",
                                          "https://",
                                          "https:x.example",
                                          "http://a b.example",
                                          "https://x.example/\n",
                                          "https://x.example/\xc3\xa9",
                                          "mailto:",
                                          "ftp://x.example",
                                          "x.example"};
    for (const auto& a : bad) EXPECT_FALSE(app.openURL(a)) << a;
    EXPECT_TRUE(app.openedAddresses().empty());
    // One error for each refusal, the empty address included: 12 addresses give 12 errors.
    EXPECT_EQ(log.errors().size(), bad.size());
    EXPECT_TRUE(log.contains("javascript"));
}

// Runs real child processes. The script takes the place of the system's opener, so the tests can
// see exactly which arguments reach it.
class DesktopOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A stand-in opener that records how many arguments it got and each one on its own line.
        opener = dir.file("opener");
        // The first line written is the argument count and the rest are the arguments, one to a
        // line. The fail.example address makes the script exit with 4 after writing, so a failing
        // opener can still be waited for.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << dir.file("args") << "'\n"
                              << "[ \"$1\" = 'https://fail.example' ] && exit 4\nexit 0\n";
        ::chmod(opener.c_str(), 0755);
        // Needed because the default headless host only records addresses and would not start the
        // script.
        app.setHost(Application::Host::Desktop);
        app.setOpenerProgram(opener);
    }
    /// Runs frames until the opener has finished and been collected.
    std::string waitForArgs() {
        // Gives up after 500 rounds of at least 5 ms, about 2.5 s, and returns an empty string.
        // The sleeps matter because the child runs in real time, while frames alone may pass much
        // faster.
        for (int i = 0; i < 500; ++i) {
            world.runFrames(1);
            // The shell creates the file before printf fills it, so existing is not enough; it
            // must also have content.
            if (std::filesystem::exists(dir.file("args")) && !readFile(dir.file("args")).empty()) {
                // The script may still be running just after it has written. The short wait lets
                // it exit, and the extra frame lets the application collect it.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                world.runFrames(1);
                return readFile(dir.file("args"));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return {};
    }

    // Order matters here: the world is created after the directory and destroyed before it, and
    // app refers to a service inside that world.
    ScratchDir dir;
    engine::World world;
    Application& app = world.service<Application>();
    std::string opener;
};

TEST_F(DesktopOpenerTest, TheAddressReachesTheOpenerAsOneArgumentWithoutAShell) {
    const std::string pwned = dir.file("pwned");
    const std::string address =
        "https://x.example/a?b=1&c=$(touch%20" + pwned + ");d|e`touch " + pwned + "`'\"";
    // Spaces are refused, so the shell-looking parts use none.
    const std::string tricky = "https://x.example/a?b=1&c=$(touch${IFS}" + pwned + ");d|e`id`;'\"*";
    // Refused because of the space after "touch", before any opener starts. The second address
    // carries the same kind of shell syntax with no space and so gets through to the script.
    EXPECT_FALSE(app.openURL(address));
    ASSERT_TRUE(app.openURL(tricky));
    // A count of 1 followed by the untouched text shows that nothing was split or expanded. Had a
    // shell read it, ${IFS} and the backquoted part would have been replaced.
    EXPECT_EQ(waitForArgs(), "1\n" + tricky + "\n");
    EXPECT_FALSE(std::filesystem::exists(pwned));
}

TEST_F(DesktopOpenerTest, AnOpenerThatFailsOrIsMissingIsReported) {
    LogCapture log;
    // Opening succeeds although the script will exit with 4: the return value says only that the
    // opener was started, and its exit status is known later.
    ASSERT_TRUE(app.openURL("https://fail.example"));
    waitForArgs();
    // The script's output can appear before its exit has been noticed, so this allows about one
    // more second of frames for the message.
    for (int i = 0; i < 200 && !log.contains("exit status 4"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        world.runFrames(1);
    }
    EXPECT_TRUE(log.contains("exit status 4"));

    // A program that cannot be found is different from one that fails: openURL itself returns
    // false, and the log names the program.
    app.setOpenerProgram("pc-no-such-opener-program");
    EXPECT_FALSE(app.openURL("https://x.example"));
    EXPECT_TRUE(log.contains("pc-no-such-opener-program"));
}

TEST(Application, QuitAndFrameRateAreKeptForTheMainLoop) {
    engine::World world;
    auto& app = world.service<Application>();
    EXPECT_FALSE(app.isQuitRequested());
    // -1 is the value before anyone sets a rate.
    EXPECT_EQ(app.targetFrameRate(), -1);
    app.setTargetFrameRate(60);
    // quit() only records the request and returns, which is why the test can go on and read it
    // back; ending is left to the main loop.
    app.quit();
    EXPECT_TRUE(app.isQuitRequested());
    EXPECT_EQ(app.targetFrameRate(), 60);
}

}  // namespace
