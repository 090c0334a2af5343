/*
 * Test base that puts the save directory under a folder unique to the process and test, so runs
 * don't see each other's saves. The constructor only points the world's data directory there and
 * leaves creating it to the code under test.
 */
#pragma once
// A world whose data directory is a fresh temporary folder, removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/world.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/data_directory.hpp"

namespace save_test {

namespace fs = std::filesystem;

class SaveFixture : public ::testing::Test {
protected:
    SaveFixture() {
        static int counter = 0;
        root = fs::temp_directory_path() /
               ("pc_save_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        fs::remove_all(root);
        world.service<engine::DataDirectory>().setPath(root.string());
    }
    ~SaveFixture() override {
        // The fault hook is static, so one left by a test that stopped early would break later
        // tests.
        engine::AtomicFile::setFaultHook({});
        std::error_code ec;
        // The error_code overload is used because a throw from a destructor would end the test
        // run.
        fs::remove_all(root, ec);
    }
    fs::path dataDir() const { return root / "Data"; }
    fs::path saveFile() const { return dataDir() / "GameData"; }
    fs::path backupFile() const { return dataDir() / "GameData.bak"; }

    static std::string readAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void writeAll(const fs::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::vector<std::string> filesInDataDir() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dataDir())) names.push_back(e.path().filename().string());
        // Directory iteration order is unspecified, so sorting lets tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root;
    engine::World world;
};

}  // namespace save_test
