#pragma once
// The name GoogleTest gives each case of a table: the case's own `name` field, so a test's name
// stays the same from build to build (never its value's bytes).
#include <gtest/gtest.h>

#include <string>

namespace testing_support {

/// The name of a parameterised case: its `name` field.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param) {
    return std::string(param.param.name);
}

}  // namespace testing_support
