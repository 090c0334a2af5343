// The bug report goes into a new or empty folder only, and never replaces a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "main/bug_report.hpp"
#include "support/case_name.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

// Opens the file in binary mode so that line endings are compared as they were written on every
// platform.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One starting state of the target folder. The make function runs before the report is written,
// and refusal is a piece of the message expected back.
struct Folder {
    const char* name;
    void (*make)(const fs::path& dir);
    const char* refusal;  // empty: the report is written
};

class BugReportFolder : public testing::TestWithParam<Folder> {};

TEST_P(BugReportFolder, TakesANewOrEmptyFolderOnly) {
    testing_support::ScratchDir scratch;
    const fs::path dir = fs::path(scratch.path()) / "report";
    GetParam().make(dir);
    patrol::BugReport report;
    report.record = "# record: seed=1 build=x content=0123456789abcdef\nframes 3\n";
    report.log = {"first line", "second line"};
    report.version = "build x\n";
    // The two files share a base name and differ only in their folder, so the writer has to create
    // at-start and keep them apart.
    report.files = {{"GameData", "saved"}, {"at-start/GameData", "as it began"}};
    const std::string why = patrol::writeBugReport(dir.string(), report);
    if (*GetParam().refusal != '\0') {
        EXPECT_NE(why.find(GetParam().refusal), std::string::npos) << why;
        EXPECT_FALSE(fs::exists(dir / "record.script"));
        // Only a refused target that is a folder has a GameData to look at; in the AFile case the
        // path itself is a file.
        if (fs::is_directory(dir)) {
            EXPECT_EQ(readAll(dir / "GameData"), "the player's own");
        }
        return;
    }
    ASSERT_EQ(why, "");
    EXPECT_EQ(readAll(dir / "record.script"), report.record);
    // Each log entry becomes a line of its own, the last one ended by a newline as well.
    EXPECT_EQ(readAll(dir / "log.txt"), "first line\nsecond line\n");
    EXPECT_EQ(readAll(dir / "GameData"), "saved");
    EXPECT_EQ(readAll(dir / "at-start" / "GameData"), "as it began");
    // A second report into the same folder replaces nothing.
    report.record = "another";
    // The first report has filled the folder, so the same call that just succeeded must now be
    // refused.
    EXPECT_NE(patrol::writeBugReport(dir.string(), report).find("is not empty"), std::string::npos);
    EXPECT_EQ(readAll(dir / "GameData"), "saved");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, BugReportFolder,
    testing::Values(Folder{"New", [](const fs::path&) {}, ""},
                    Folder{"NewInsideANewOne",
                           [](const fs::path& d) { fs::create_directories(d.parent_path()); }, ""},
                    Folder{"Empty", [](const fs::path& d) { fs::create_directories(d); }, ""},
                    Folder{"NotEmpty",
                           [](const fs::path& d) {
                               fs::create_directories(d);
                               // Uses the name of one of the report's own files, so a writer that
                               // went ahead would overwrite this text and be caught.
                               std::ofstream(d / "GameData") << "the player's own";
                           },
                           "is there and is not empty"},
                    Folder{"AFile", [](const fs::path& d) { std::ofstream(d) << "x"; }, "is not a folder"}),
    testing_support::caseName<Folder>);

}  // namespace
