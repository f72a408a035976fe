// Stored window designs and their loader.
//
// A design is text, one window a design:
//
//   # comment line
//   TForm1 Form1 {
//     Caption = "Tolvane"           # text; \" and \\ inside quotes
//     ClientWidth = 640             # integer
//     BorderStyle = bsDialog        # identifier (true and false too)
//     Items = ["0", "1"]            # list
//     OnCreate -> Form1OnCreate     # event bound to a handler by name
//     TButton Button1 { ... }       # a child control, created in order
//     page "Data" { Hint = "Data" ... }   # a notebook page and its children
//   }
//
// Positions are stored as Left and Bottom (lower-left origin, y up).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "spcc/Classes.h"

namespace spcc {

class TForm;

struct TDesignNode {
  std::string className;  // "page" for a notebook page
  std::string name;       // a page: its caption
  std::vector<std::pair<std::string, TValue>> properties;
  std::vector<std::pair<std::string, std::string>> events;  // event -> handler
  std::vector<TDesignNode> children;
  int line = 0;
};

// Parses a design; raises DesignError with the line of the first fault.
TDesignNode ParseDesign(const std::string& text);

// Makes a design known to the loader under its name (e.g. "FORM1").
void RegisterFormDesign(const std::string& designName, const std::string& text);
// The text of a registered design; raises DesignError when unknown.
const std::string& FormDesignText(const std::string& designName);

// Builds form from the design: the root must name the form's class; every
// control is created by its registered class name, its properties set, and
// after the whole design is loaded, every event bound to the handler of
// that name in handlers. Raises DesignError naming what failed.
void LoadFormDesign(TForm& form, const TDesignNode& root, const std::map<std::string, THandler>& handlers);

}  // namespace spcc
