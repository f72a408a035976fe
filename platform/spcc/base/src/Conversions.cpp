#include "spcc/Conversions.h"

#include <limits>

#include "spcc/Exception.h"

namespace spcc {
namespace {

int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

}  // namespace

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

std::optional<std::int32_t> TryStrToInt(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const auto last = text.find_last_not_of(' ');
  std::string_view number(text.data() + first, last - first + 1);

  bool negative = false;
  int base = 10;
  if (number.front() == '+' || number.front() == '-' || number.front() == '$') {
    negative = number.front() == '-';
    base = number.front() == '$' ? 16 : 10;
    number.remove_prefix(1);
  }
  if (number.empty()) return std::nullopt;

  // One beyond the largest magnitude, so that the lowest value still fits.
  const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
  std::int64_t magnitude = 0;
  for (const char c : number) {
    const int digit = DigitValue(c, base);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * base + digit;
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::int32_t StrToInt(const std::string& text) {
  const auto value = TryStrToInt(text);
  if (!value) throw ConversionError("'" + text + "' ist kein gültiger Integer-Wert");
  return *value;
}

}  // namespace spcc
