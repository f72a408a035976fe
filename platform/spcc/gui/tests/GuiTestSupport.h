// One application object for the tests of a program, made on first use;
// the name of a table case for parameterised tests.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include <string>

#include "spcc/Forms.h"

inline spcc::TApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "spcc_gui_tests";
  static char* argv[] = {name, nullptr};
  static spcc::TApplication app(argc, argv);
  return app;
}

// A case of a table names itself by its field name, in the test's name.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& tested) {
  return tested.param.name;
}
