/*
 * Checks the conversions between text and integers, running one table through both TryStrToInt and
 * StrToInt so that the two agree on what a number is.
 */
#include "spcc/Conversions.h"

#include <gtest/gtest.h>

#include <optional>

#include "spcc/Exception.h"

namespace {

struct IntegerCase {
  const char* text;
  std::optional<std::int32_t> value;
};

// Spaces around a number are allowed, a tab is not. "$" starts a hexadecimal number, which takes
// no sign and must fit the signed range. The lowest value is written as -2147483647 - 1 because
// 2147483648 does not fit an int.
const IntegerCase kIntegerCases[] = {
    {"0", 0},
    {" 2 ", 2},
    {"+5", 5},
    {"-1", -1},
    {"$1f", 31},
    {"$1F", 31},
    {"$7FFFFFFF", 2147483647},
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"007", 7},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"$80000000", std::nullopt},
    {"$", std::nullopt},
    {"+", std::nullopt},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"x", std::nullopt},
    {"1 2", std::nullopt},
    {"+-1", std::nullopt},
    {"$-1", std::nullopt},
    {"-$1", std::nullopt},
    {"1f", std::nullopt},
    {"\t3", std::nullopt},
};

TEST(ConversionsTest, TryStrToIntAcceptsOnlyIntegers) {
  for (const auto& c : kIntegerCases) {
    EXPECT_EQ(spcc::TryStrToInt(c.text), c.value) << "text \"" << c.text << "\"";
  }
}

TEST(ConversionsTest, StrToIntGivesValueOrRaisesWithTheText) {
  for (const auto& c : kIntegerCases) {
    if (c.value) {
      EXPECT_EQ(spcc::StrToInt(c.text), *c.value) << c.text;
    } else {
      EXPECT_THROW(spcc::StrToInt(c.text), spcc::ConversionError) << c.text;
    }
  }
  // Caught as the base class, so this also shows that ConversionError derives from Exception.
  try {
    spcc::StrToInt("x");
    FAIL() << "no error";
  } catch (const spcc::Exception& error) {
    EXPECT_STREQ(error.what(), "'x' ist kein gültiger Integer-Wert");
  }
}

TEST(ConversionsTest, IntToStrIsDecimalWithMinus) {
  EXPECT_EQ(spcc::IntToStr(0), "0");
  EXPECT_EQ(spcc::IntToStr(-42), "-42");
  // Above the 32-bit signed range, so the parameter must be wider than that.
  EXPECT_EQ(spcc::IntToStr(4294967295LL), "4294967295");
}

}  // namespace
