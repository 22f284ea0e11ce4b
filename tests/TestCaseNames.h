#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// The name of a parameterised test case made from a readable label: letters and digits kept,
// every run of other characters one '_', none at either end. GoogleTest takes only
// [A-Za-z0-9_], and a name must stay the same from build to build to be run again by it.
std::string CaseName(std::string_view label);

// Names each case of a parameterised suite by the `label` member of its parameter:
//   INSTANTIATE_TEST_SUITE_P(Prefix, Suite, ::testing::Values(...), NamedByLabel());
struct NamedByLabel {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.label);
    }
};
