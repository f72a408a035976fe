// Text and number conversions of the class library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace spcc {

// Decimal text of value.
std::string IntToStr(std::int64_t value);

// Parses an integer: blanks around it are ignored, at most one of "+", "-"
// or "$" may lead ("$" makes the digits hexadecimal, either case). Returns
// nothing for any other text and for values outside 32 bits.
std::optional<std::int32_t> TryStrToInt(const std::string& text);

// As TryStrToInt; raises ConversionError with the text
// "'" + text + "' ist kein gültiger Integer-Wert" when it is no integer.
std::int32_t StrToInt(const std::string& text);

}  // namespace spcc
