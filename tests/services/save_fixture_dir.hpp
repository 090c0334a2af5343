#pragma once
// A world whose data directory is a fresh temporary folder (removed afterwards).
#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/storage/data_directory.hpp"
#include "support/scratch_dir.hpp"

namespace services_test {

class DataDirWorld : public ::testing::Test {
protected:
    DataDirWorld() { world.service<engine::DataDirectory>().setPath(dir.path()); }
    testing_support::ScratchDir dir;
    engine::World world;
};

}  // namespace services_test
