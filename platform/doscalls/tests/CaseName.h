// Names a parameterised test after its case, so that a failing case names
// itself: every case struct has a `name`.
#pragma once

#include <gtest/gtest.h>

#include <string>

template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}
