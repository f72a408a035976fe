// Errors of the class library stand-in. An Exception that escapes an event
// handler is reported by the application in a message box that asks whether
// to end the program; what() is the text shown.
#pragma once

#include <stdexcept>
#include <string>

namespace spcc {

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised by StrToInt for a text that is no integer.
class ConversionError : public Exception {
 public:
  using Exception::Exception;
};

// Raised by TAsciiIniFile when its file can neither be opened for reading
// and writing nor created.
class IniFileError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace spcc
