// An installed game reads the content installed beside it; a game with none beside it (run
// from its build folder) reads the fallback, the source tree's.
#include "platform/storage/content_directory.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/scratch_dir.hpp"

using engine::ContentDirectory;
using testing_support::ScratchDir;

namespace {

// Taken from the executable's folder: for usr/games/patrolcity it leads to
// usr/share/games/patrolcity.
constexpr const char* kInstalled = "../share/games/patrolcity";

TEST(ContentDirectory, AnInstalledLayoutWinsOverTheBuildTreesContent) {
    ScratchDir root;
    std::filesystem::create_directories(root.file("usr/games"));
    std::filesystem::create_directories(root.file("usr/share/games/patrolcity"));
    // The executable itself is not created, just the folders, so its path serves only as a
    // starting point. The result comes back without the ".." step.
    EXPECT_EQ(ContentDirectory::find(root.file("usr/games/patrolcity"), kInstalled, "/src/content"),
              root.file("usr/share/games/patrolcity"));
}

TEST(ContentDirectory, WithoutAnInstalledFolderTheFallbackIsRead) {
    ScratchDir root;
    std::filesystem::create_directories(root.file("build"));
    // A file of that name is not content.
    std::filesystem::create_directories(root.file("share/games"));
    { std::ofstream(root.file("share/games/patrolcity")) << "not a folder"; }
    struct Case {
        // Says which case failed, since all of them expect the same fallback.
        const char* what;
        std::string executable;
        const char* installed;
    };
    // From build/tools the relative path leads to build/share, which does not exist. From build it
    // leads to share/games/patrolcity, which exists but is the file written above.
    const Case cases[] = {
        {"a build folder has no content beside it", root.file("build/tools/patrolcity"), kInstalled},
        {"a file where the folder should be", root.file("build/patrolcity"), "../share/games/patrolcity"},
        {"the executable is not known", "", kInstalled},
        {"no installed place is built in", root.file("build/patrolcity"), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContentDirectory::find(c.executable, c.installed, "/src/content"), "/src/content")
            << c.what;
}

TEST(ContentDirectory, TheRunningExecutableIsThisTest) {
    const std::string self = ContentDirectory::runningExecutable();
    // The path must be there before the checks on it mean anything.
    ASSERT_FALSE(self.empty());
    // An absolute path stays right even if the working directory changes later.
    EXPECT_TRUE(std::filesystem::path(self).is_absolute());
    EXPECT_TRUE(std::filesystem::is_regular_file(self));
}

}  // namespace
