// The script language: every command's form, and the errors that name the line.
#include <gtest/gtest.h>

#include "main/command_line.hpp"
#include "main/inspect_line.hpp"
#include "main/script.hpp"
#include "main/script_commands.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/rigidbody.hpp"

using namespace patrol;

namespace {

// Feeds short script texts to parseScript and argument lists to parseCommandLine, then compares
// the parsed commands or the exact error message. A good parse gives a script, a bad one an error,
// so the tests assert the script first and print the error if it is absent. A parsed command
// carries its word and source line and, depending on its form, a name, a text, numbers in argument
// order or a date-time. Two tests go beyond parsing: one builds a World to check the JSON written
// by inspectLine, the other compares the command table with usageText().
TEST(Script, EveryCommandParsesWithItsArguments) {
    const auto r = parseScript(
        "s",
        "# comment\n"
        "wait 1.5\nframes 10\npress Jump\nhold Fire1 2\naxis Vertical -1\n"
        "click Canvas/Pause/Resume\ntap 10 20\nwarp Player 1 2 3   # trailing comment\n"
        "expect-log Level # 2 started\nexpect-active HUD/Timer\nexpect-inactive Panels/Pause\nquit\n"
        "screenshot shots/level1.png\n");
    // ASSERT leaves the test here on a failed parse, before the next line dereferences the empty
    // script; the streamed error tells which line was refused.
    ASSERT_TRUE(r.script) << r.error;
    const auto& c = r.script->commands;
    // Fourteen lines give thirteen commands, because the opening comment line yields none.
    ASSERT_EQ(c.size(), 13u);
    EXPECT_EQ(c[12].word(), "screenshot");
    EXPECT_EQ(c[12].name, "shots/level1.png");
    EXPECT_EQ(c[9].word(), "expect-active");
    EXPECT_EQ(c[10].name, "Panels/Pause");
    EXPECT_EQ(c[0].word(), "wait");
    EXPECT_DOUBLE_EQ(c[0].numbers[0], 1.5);
    EXPECT_EQ(c[3].name, "Fire1");
    EXPECT_DOUBLE_EQ(c[3].numbers[0], 2);
    EXPECT_DOUBLE_EQ(c[4].numbers[0], -1);
    EXPECT_EQ(c[5].name, "Canvas/Pause/Resume");
    EXPECT_DOUBLE_EQ(c[6].numbers[1], 20);
    EXPECT_EQ(c[7].name, "Player");
    // Warp keeps X, Y and Z in numbers 0 to 2. The trailing comment is cut off before the
    // arguments are counted, otherwise the line would have too many.
    EXPECT_DOUBLE_EQ(c[7].numbers[2], 3);
    EXPECT_EQ(c[8].name, "Level # 2 started");  // log text may hold '#'
    EXPECT_EQ(c[8].line, 10);
}

// The word after the command is the limit in seconds, and the whole remainder, blanks and slash
// included, becomes the name.
TEST(Script, WaitLogTakesItsLimitAndTheWholeText) {
    const auto r = parseScript("s", "wait-log 30 Ammo: 11 / 96\n");
    ASSERT_TRUE(r.script) << r.error;
    EXPECT_EQ(r.script->commands[0].word(), "wait-log");
    EXPECT_DOUBLE_EQ(r.script->commands[0].numbers[0], 30);
    EXPECT_EQ(r.script->commands[0].name, "Ammo: 11 / 96");
    // The limit is valid here, but no text follows it, so the message describes the form and not
    // the number.
    EXPECT_EQ(parseScript("s", "wait-log 30\n").error, "s:1: 'wait-log' takes SECONDS TEXT");
    EXPECT_EQ(parseScript("s", "wait-log soon Ammo\n").error, "s:1: 'soon' is not a number (seconds)");
}

TEST(Script, WaitActiveAndWaitInactiveTakeALimitAndAnObject) {
    const auto r =
        parseScript("s", "wait-active 12.5 Levels/Gate1/GateCheckPoint\nwait-inactive 3 Panels/Busted\n");
    ASSERT_TRUE(r.script) << r.error;
    EXPECT_EQ(r.script->commands[0].word(), "wait-active");
    EXPECT_DOUBLE_EQ(r.script->commands[0].numbers[0], 12.5);
    EXPECT_EQ(r.script->commands[0].name, "Levels/Gate1/GateCheckPoint");
    EXPECT_EQ(r.script->commands[1].word(), "wait-inactive");
    // The path stands where the seconds belong, yet the message is about the form: the missing
    // argument is noticed before the first one is read as a number.
    EXPECT_EQ(parseScript("s", "wait-active Panels/Busted\n").error,
              "s:1: 'wait-active' takes SECONDS OBJECT/PATH");
    EXPECT_EQ(parseScript("s", "wait-inactive soon Panels/Busted\n").error,
              "s:1: 'soon' is not a number (seconds)");
}

// The last word is the value and the words before it form the name, so "Mouse X -2.5" splits into
// "Mouse X" and -2.5 without quotes.
TEST(Script, AnAxisNameMayHoldSpaces) {
    const auto r = parseScript("s", "axis Mouse X -2.5\naxis Vertical 1\n");
    ASSERT_TRUE(r.script) << r.error;
    EXPECT_EQ(r.script->commands[0].name, "Mouse X");
    EXPECT_DOUBLE_EQ(r.script->commands[0].numbers[0], -2.5);
    EXPECT_EQ(r.script->commands[1].name, "Vertical");
    const auto bad = parseScript("s", "axis Mouse X fast\n");
    EXPECT_EQ(bad.error, "s:1: 'fast' is not a number (value)");
    // A single word cannot serve as both name and value. The "1" is not taken as a value with an
    // empty name.
    EXPECT_EQ(parseScript("s", "axis 1\n").error, "s:1: 'axis' takes NAME VALUE");
}

TEST(Script, BadLinesAreRefusedWithTheirLineAndReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The rows also fix the order of the checks: unknown word first, then the argument count, then
    // whether a number parses, then its range or wholeness. "wait" alone fails on the count, "wait
    // soon" on the number and "wait -1" on the range. Blank lines count towards the line number,
    // so "\n\nframes 2.5" is reported at s:3.
    const Case cases[] = {
        {"jump 3", "s:1: unknown command 'jump'"},
        {"wait", "s:1: 'wait' takes SECONDS"},
        {"wait soon", "s:1: 'soon' is not a number (seconds)"},
        {"wait -1", "s:1: seconds -1 is out of range"},
        {"wait nan", "s:1: 'nan' is not a number (seconds)"},
        {"\n\nframes 2.5", "s:3: frames must be a whole number"},
        {"hold Fire1", "s:1: 'hold' takes BUTTON SECONDS"},
        {"warp Player 1 2", "s:1: 'warp' takes OBJECT/PATH X Y Z"},
        {"expect-log", "s:1: 'expect-log' takes TEXT"},
        {"quit now", "s:1: 'quit' takes nothing"},
        {"expect-active", "s:1: 'expect-active' takes OBJECT/PATH"},
        {"frames 99999999", "s:1: frames 99999999 is out of range"},
        {"screenshot", "s:1: 'screenshot' takes FILE"},
        {"screenshot a b", "s:1: 'screenshot' takes FILE"},
        {"clock-set", "s:1: 'clock-set' takes YYYY-MM-DDTHH:MM:SS"},
        {"\nclock-set 2026-02-30T10:00:00",
         "s:2: '2026-02-30T10:00:00' is not a date-time YYYY-MM-DDTHH:MM:SS: the month has no day 30"},
        {"clock-set tomorrow",
         "s:1: 'tomorrow' is not a date-time YYYY-MM-DDTHH:MM:SS: it has 8 characters, not 19"},
        {"clock-advance", "s:1: 'clock-advance' takes SECONDS"},
        {"key", "s:1: 'key' takes Escape|Back|Return|Space|Tab|Backspace"},
        {"key F5", "s:1: unknown key 'F5' (Escape, Back, Return, Space, Tab or Backspace)"},
        {"expect-text Label", "s:1: 'expect-text' takes OBJECT/PATH TEXT"},
        {"mouse-click 10", "s:1: 'mouse-click' takes X Y"},
        {"mouse-click 10 2000", "s:1: y 2000 is out of range"},
        {"mouse-click left 10", "s:1: 'left' is not a number (x)"},
        {"swipe 10 20 30 40", "s:1: 'swipe' takes X1 Y1 X2 Y2 SECONDS"},
        {"swipe 10 20 3000 40 0.5", "s:1: x2 3000 is out of range"},
        {"swipe 10 20 30 40 -1", "s:1: seconds -1 is out of range"},
        {"type", "s:1: 'type' takes TEXT"},
        {"clock-advance 1h", "s:1: '1h' is not a number (seconds)"},
        {"clock-advance 2e9", "s:1: seconds 2e9 is out of range"},
        {"inspect", "s:1: 'inspect' takes OBJECT/PATH"},
        {"inspect A B", "s:1: 'inspect' takes OBJECT/PATH"},
        {"\nexpect-near Bike 1 2 3", "s:2: 'expect-near' takes OBJECT/PATH X Y Z TOLERANCE"},
        {"expect-near Bike 1 2 x 4", "s:1: 'x' is not a number (coordinate)"},
        {"expect-near Bike 1 2 3 -1", "s:1: tolerance -1 is out of range"},
        {"expect-near Bike 1 2 3 far", "s:1: 'far' is not a number (tolerance)"},
        // The lines a record is made of.
        {"key-down F9", "s:1: unknown key 'F9'"},
        {"key-up", "s:1: 'key-up' takes KEY"},
        {"button-down", "s:1: 'button-down' takes BUTTON"},
        {"pointer 1", "s:1: 'pointer' takes X Y"},
        {"pointer-down 3", "s:1: pointer button 3 is out of range"},
        {"pointer-off 1", "s:1: 'pointer-off' takes nothing"},
        {"pointer-up 0.5", "s:1: the pointer button is 0, 1 or 2"},
        {"touch 0 began 1 2 3", "s:1: 'touch' takes FINGER PHASE X Y DX DY"},
        {"touch 0 lifted 1 2 3 4",
         "s:1: unknown touch phase 'lifted' (began, moved, stationary, ended or canceled)"},
        {"touch 1.5 moved 1 2 3 4", "s:1: the finger is a whole number"},
        {"frame-time 2", "s:1: seconds 2 is out of range"},
        {"expect-hash 10", "s:1: 'expect-hash' takes FRAME HASH"},
        {"expect-hash 10 0123456789ABCDEF", "s:1: '0123456789ABCDEF' is not a hash of 16 hex digits"},
        {"expect-hash 10 0123", "s:1: '0123' is not a hash of 16 hex digits"},
        {"expect-hash 1.5 0123456789abcdef", "s:1: the frame must be a whole number"},
    };
    for (const auto& c : cases) {
        const auto r = parseScript("s", c.text);
        // The rows share these two checks, so the script text is streamed to show which row
        // failed.
        EXPECT_FALSE(r.script) << c.text;
        EXPECT_EQ(r.error, c.error);
    }
}

// The finger comes first in the numbers, then x and y. Fingers run from 1 to 10: 10 is accepted
// here, while 0 and 11 are refused in the table below.
TEST(Script, TouchCommandsTakeAFingerAndAPoint) {
    const auto r = parseScript("s", "touch-down 1 300 400\ntouch-move 2 -5 1e3\ntouch-up 10\n");
    ASSERT_TRUE(r.script) << r.error;
    const auto& c = r.script->commands;
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].word(), "touch-down");
    EXPECT_DOUBLE_EQ(c[0].numbers[0], 1);
    EXPECT_DOUBLE_EQ(c[0].numbers[1], 300);
    EXPECT_DOUBLE_EQ(c[0].numbers[2], 400);
    EXPECT_EQ(c[1].word(), "touch-move");
    // Coordinates may be written with an exponent, 1e3 being 1000, and the same line shows that a
    // negative x is accepted.
    EXPECT_DOUBLE_EQ(c[1].numbers[2], 1000);
    EXPECT_EQ(c[2].word(), "touch-up");
    EXPECT_DOUBLE_EQ(c[2].numbers[0], 10);
    const char* const bad[][2] = {
        {"touch-down 1 300", "s:1: 'touch-down' takes ID X Y"},
        {"touch-move 1 2 3 4", "s:1: 'touch-move' takes ID X Y"},
        {"touch-up", "s:1: 'touch-up' takes ID"},
        {"touch-up 0", "s:1: finger 0 is out of range"},
        {"touch-down 11 1 1", "s:1: finger 11 is out of range"},
        {"touch-down 1.5 1 1", "s:1: the finger must be a whole number"},
        {"touch-move thumb 1 1", "s:1: 'thumb' is not a number (finger)"},
        {"touch-down 1 left 1", "s:1: 'left' is not a number (x)"},
    };
    for (const auto& [text, error] : bad) EXPECT_EQ(parseScript("s", text).error, error) << text;
}

// The date-time goes into its own field, when, and is compared through iso(), which must give back
// the text that was parsed. The seconds go into numbers.
TEST(Script, ClockCommandsCarryTheirDateTimeAndSeconds) {
    const auto r =
        parseScript("s", "clock-set 2026-01-31T23:59:00\nclock-advance -86400\nclock-advance 60.5\n");
    ASSERT_TRUE(r.script) << r.error;
    const auto& c = r.script->commands;
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].word(), "clock-set");
    EXPECT_EQ(c[0].when.iso(), "2026-01-31T23:59:00");
    EXPECT_EQ(c[1].word(), "clock-advance");
    // An advance may be negative: -86400 is 24 times 3600 seconds, one day back. Fractions such as
    // 60.5 are kept too.
    EXPECT_DOUBLE_EQ(c[1].numbers[0], -86400);
    EXPECT_DOUBLE_EQ(c[2].numbers[0], 60.5);
}

TEST(CommandLine, TheClockFlagTakesAnIsoDateTime) {
    const auto ok = parseCommandLine({"--clock", "2026-01-31T23:59:00"});
    ASSERT_TRUE(ok.options) << ok.error;
    // The clock is optional inside the optional options, so both need an assertion before the
    // value is read.
    ASSERT_TRUE(ok.options->clock);
    EXPECT_EQ(ok.options->clock->iso(), "2026-01-31T23:59:00");
    EXPECT_EQ(parseCommandLine({"--clock"}).error, "--clock needs a date-time YYYY-MM-DDTHH:MM:SS");
    // The flag reports the same date-time wording as the clock-set command, but with the flag's
    // name in front instead of a script name and line.
    EXPECT_EQ(parseCommandLine({"--clock", "2026-13-01T00:00:00"}).error,
              "--clock: '2026-13-01T00:00:00' is not a date-time YYYY-MM-DDTHH:MM:SS: there is no month 13");
}

TEST(Script, InspectAndExpectNearParseTheirPathAndNumbers) {
    const auto r = parseScript("s", "inspect Vehicles/Bike1\nexpect-near Vehicles/Bike1 1.5 -2 30 0.25\n");
    ASSERT_TRUE(r.script) << r.error;
    const auto& c = r.script->commands;
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].word(), "inspect");
    EXPECT_EQ(c[0].name, "Vehicles/Bike1");
    EXPECT_EQ(c[1].word(), "expect-near");
    EXPECT_EQ(c[1].name, "Vehicles/Bike1");
    EXPECT_DOUBLE_EQ(c[1].numbers[0], 1.5);
    EXPECT_DOUBLE_EQ(c[1].numbers[1], -2);
    EXPECT_DOUBLE_EQ(c[1].numbers[2], 30);
    // The tolerance follows the three coordinates, so it is at index 3.
    EXPECT_DOUBLE_EQ(c[1].numbers[3], 0.25);
}

// The look and flight axes have blanks in their names; quotes keep such a name one word.
TEST(Script, AQuotedNameMayHoldBlanks) {
    // Two sound lines come before the broken one. The whole parse still fails, and the second
    // parse below repeats those two without it to check their values.
    const auto r = parseScript("s", "axis \"Mouse X\" -0.5\nhold \"Mouse Y\" 2\naxis \"Mouse X\n");
    ASSERT_FALSE(r.script) << "an unclosed quote swallows the value";
    EXPECT_EQ(r.error, "s:3: 'axis' takes NAME VALUE");
    const auto ok = parseScript("s", "axis \"Mouse X\" -0.5\nhold \"Mouse Y\" 2\n");
    ASSERT_TRUE(ok.script) << ok.error;
    const auto& c = ok.script->commands;
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].name, "Mouse X");
    EXPECT_DOUBLE_EQ(c[0].numbers[0], -0.5);
    EXPECT_EQ(c[1].name, "Mouse Y");
    EXPECT_DOUBLE_EQ(c[1].numbers[0], 2);
}

// Position, rotation and scale are written in world space with three decimals. An object without a
// Rigidbody gets no velocity field, so its line ends after the scale.
TEST(Script, InspectWritesTheWorldStateAsOneJsonLine) {
    engine::World world;
    auto& parent = world.createObject("Carrier");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    // The object's own name differs from the path given to inspectLine below, which shows that the
    // line prints the path it is handed and not the name.
    auto& child = world.createObject("Box \"A\"", &parent);
    child.transform().setLocalPosition({0, 1, 1});  // one unit ahead of a carrier facing +x
    // The parent's scale turns the local (0, 1, 1) into (0, 2, 2), its 90 degree yaw turns +z into
    // +x and gives (2, 2, 0), and its position adds 10 to x, which makes (12, 2, 0).
    EXPECT_EQ(inspectLine("Carrier/Box", child),
              "{\"inspect\":\"Carrier/Box\",\"active\":true,\"position\":[12.000,2.000,0.000],"
              "\"rotation\":[0.000,90.000,0.000],\"scale\":[2.000,2.000,2.000]}");
    parent.setActive(false);
    EXPECT_NE(inspectLine("x\"y", child).find("{\"inspect\":\"x\\\"y\",\"active\":false,"), std::string::npos)
        << "inactive through its parent; the path is escaped";

    auto& ball = world.createObject("Ball");
    auto& body = ball.addComponent<engine::Rigidbody>();
    // With gravity on, the frame run below would change the y velocity, and the expected 0.000
    // would no longer hold.
    body.useGravity = false;
    body.setVelocity({1, 0, -3});
    world.runFrames(1);
    const std::string line = inspectLine("Ball", ball);
    // The closing bracket and brace belong to the searched text, so velocity must be the last
    // field of the line.
    EXPECT_NE(line.find(",\"velocity\":[1.000,0.000,-3.000]}"), std::string::npos) << line;
}

// The good call mixes a bare flag with flags that take a value. The bad calls cover a flag at the
// end with its value absent, a value of the wrong kind and an unknown flag.
TEST(CommandLine, FlagsAndTheirErrors) {
    auto ok = parseCommandLine({"--headless", "--frames", "30", "--seed", "7", "--data-dir", "/tmp/x",
                                "--script", "a.s", "--screenshot", "last.png"});
    ASSERT_TRUE(ok.options);
    EXPECT_TRUE(ok.options->headless);
    EXPECT_EQ(ok.options->frames, 30);
    EXPECT_EQ(*ok.options->seed, 7u);
    EXPECT_EQ(ok.options->dataDir, "/tmp/x");
    EXPECT_EQ(ok.options->scriptPath, "a.s");
    EXPECT_EQ(ok.options->screenshotPath, "last.png");
    EXPECT_EQ(parseCommandLine({"--screenshot"}).error, "--screenshot needs a file");
    EXPECT_EQ(parseCommandLine({"--frames"}).error, "--frames needs a number of frames");
    // The word after --frames is taken as its value even though it begins with a dash, so the
    // message is about the count and not about an unknown argument.
    EXPECT_EQ(parseCommandLine({"--frames", "-3"}).error, "--frames: '-3' is not a frame count");
    EXPECT_EQ(parseCommandLine({"--seed", "x1"}).error, "--seed: 'x1' is not a whole number");
    EXPECT_EQ(parseCommandLine({"--fly"}).error, "unknown argument '--fly'");
}

TEST(Script, ExpectTextKeepsTheRestOfTheLineWithItsLineBreaks) {
    // The doubled backslash puts a backslash and an n into the script, which the parser turns into
    // a line break inside the text. The single one at the end really ends the script line.
    const auto r = parseScript(
        "s", "expect-text Panel/Why UNLOCK AFTER \\n <color=red> 00:14:59</color>\nmouse-click 960 330\n");
    ASSERT_TRUE(r.script) << r.error;
    const auto& c = r.script->commands;
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].word(), "expect-text");
    EXPECT_EQ(c[0].name, "Panel/Why");
    // Blanks on both sides of the break are kept, as is the markup, because the text is compared
    // exactly.
    EXPECT_EQ(c[0].text, "UNLOCK AFTER \n <color=red> 00:14:59</color>");
    EXPECT_EQ(c[1].word(), "mouse-click");
    EXPECT_DOUBLE_EQ(c[1].numbers[0], 960);
    EXPECT_DOUBLE_EQ(c[1].numbers[1], 330);
}

// The text starts after the path's own word, even where the path is a piece of the command's
// word or was written in quotes.
TEST(Script, ExpectTextReadsItsTextAfterThePathWhateverThePath) {
    // The path "t" also occurs in "expect-text" itself, so looking for its first occurrence in the
    // line would start the text inside the command's word.
    const auto r = parseScript("s", "expect-text t hello there\nexpect-text \"Panel A/Why\" shown  text \n");
    ASSERT_TRUE(r.script) << r.error;
    const auto& c = r.script->commands;
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].name, "t");
    EXPECT_EQ(c[0].text, "hello there");
    EXPECT_EQ(c[1].name, "Panel A/Why");
    // The double blank inside the text stays, while the blank at the end of the line is dropped.
    EXPECT_EQ(c[1].text, "shown  text");
}

// --help is written from the command table: every command the parser takes is listed, in the
// table's order, with its arguments and a line of help.
TEST(CommandLine, TheHelpListsEveryScriptCommandWithItsArguments) {
    const std::string help = usageText();
    size_t from = help.find("Script commands");
    // Searching starts at this heading, so an option listed earlier in the help cannot pass for a
    // command.
    ASSERT_NE(from, std::string::npos);
    for (const ScriptCommandForm& form : scriptCommands()) {
        EXPECT_FALSE(form.help.empty()) << form.word;
        // The leading line break and two blanks tie the match to the start of a help line, so a
        // word inside another command's description does not count. A command without arguments
        // gets no trailing blank.
        const std::string listed = "\n  " + std::string(form.word) +
                                   (form.arguments.empty() ? "" : " " + std::string(form.arguments));
        const size_t at = help.find(listed, from);
        ASSERT_NE(at, std::string::npos) << listed;
        // Continuing after the match enforces the table's order: a command listed too early would
        // not be found any more.
        from = at + listed.size();
        // Addresses are compared, so the lookup must return the table's own entry and the loop
        // must take it by reference. A word listed twice would fail here, since one lookup cannot
        // return both entries.
        EXPECT_EQ(findScriptCommand(form.word), &form);
    }
    EXPECT_EQ(findScriptCommand("jump"), nullptr);
}

}  // namespace
