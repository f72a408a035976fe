// One application object for the tests of a program, made on first use;
// the name of a table case for parameterised tests; waiting for the
// message queue to bring something about.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include <functional>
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

// Lets the message queue run until done() holds, with a generous bound so
// that a fault fails instead of hanging.
inline bool RunsUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}
