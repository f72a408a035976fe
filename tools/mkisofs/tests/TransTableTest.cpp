/*
 * Checks the exact text made from lists of type letter, ISO name and original name.
 */
#include "TransTable.h"

#include <gtest/gtest.h>

namespace {

TEST(TransTableTest, OneLineANameWithTheOriginalInAFixedColumn) {
  // Padding depends on the ISO name's length: the 8-character REPORTS_ gets six more blanks than
  // the 14-character A_VERY_0.TEX;1.
  const std::string text = mkisofs::formatTransTable({
      {'F', "A_VERY_0.TEX;1", "A very long file name number one.text"},
      {'D', "REPORTS_", "Reports 2024"},
      {'L', "LINK_TO_.;1", "link to readme"},
  });
  EXPECT_EQ(text,
            "F A_VERY_0.TEX;1                    A very long file name number one.text\n"
            "D REPORTS_                          Reports 2024\n"
            "L LINK_TO_.;1                       link to readme\n");
}

TEST(TransTableTest, ALongIsoNameKeepsOneBlankBeforeTheOriginal) {
  const std::string iso = "A_VERY_LONG_FILE_NAME_NUMBER_ON.TEX;1";
  EXPECT_EQ(mkisofs::formatTransTable({{'F', iso, "x"}}), "F " + iso + " x\n");
  // No entries give an empty string, without even a newline.
  EXPECT_EQ(mkisofs::formatTransTable({}), "");
}

}  // namespace
