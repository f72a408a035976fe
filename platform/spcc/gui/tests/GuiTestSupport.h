// One application object for the tests of a program, made on first use.
#pragma once

#include <QApplication>

#include "spcc/Forms.h"

inline spcc::TApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "spcc_gui_tests";
  static char* argv[] = {name, nullptr};
  static spcc::TApplication app(argc, argv);
  return app;
}
