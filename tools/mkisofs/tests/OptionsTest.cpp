/*
 * Checks how command lines become options, how a volume label is fitted to its 32 bytes, and how
 * the text of SOURCE_DATE_EPOCH is read. The parser gets the arguments without the program name
 * and gives back either options or an error text, so the tests look at the options only once they
 * are known to be there. The error texts are compared word for word, so a change of wording has to
 * be made here too.
 */
#include "Options.h"

#include <gtest/gtest.h>

using mkisofs::parseOptions;

namespace {

TEST(OptionsTest, TheFrontEndLinesParse) {
  struct Case {
    std::vector<std::string> args;
    mkisofs::Options expected;
  };
  // Each expected value starts from a copy and changes only what its line changes. The Joliet one
  // starts from the defaults, as its line gives neither -T nor -V.
  mkisofs::Options image;
  image.outputPath = "/p/image.raw";
  image.rockRidge = image.transTable = image.includeAll = true;
  image.volumeId = "NoLabel";
  image.source = "/data";
  mkisofs::Options pipe = image;
  pipe.outputPath.reset();
  pipe.rockRidge = false;
  mkisofs::Options joliet;
  joliet.outputPath = "/c/image.raw";
  joliet.rockRidge = joliet.joliet = joliet.includeAll = true;
  joliet.source = "/my data";
  mkisofs::Options longNames = image;
  longNames.longNames = true;
  longNames.volumeId = "CD1";
  // The first two lines give -a twice, so a repeated flag must be accepted.
  const std::vector<Case> cases{
      {{"-o", "/p/image.raw", "-R", "-a", "-T", "-V", "NoLabel", "-a", "/data"}, image},
      {{"-a", "-T", "-V", "NoLabel", "-a", "/data"}, pipe},
      {{"-o", "/c/image.raw", "-R", "-j", "-a", "/my data"}, joliet},
      {{"-o", "/p/image.raw", "-R", "-L", "-T", "-V", "CD1", "-a", "/data"}, longNames},
  };
  for (const Case& c : cases) {
    const mkisofs::ParseResult result = parseOptions(c.args);
    ASSERT_TRUE(result.options) << result.error;
    const mkisofs::Options& o = *result.options;
    // Fields are compared one by one; a new field in Options goes unchecked until it gets a line
    // here.
    EXPECT_EQ(o.outputPath, c.expected.outputPath);
    EXPECT_EQ(o.rockRidge, c.expected.rockRidge);
    EXPECT_EQ(o.longNames, c.expected.longNames);
    EXPECT_EQ(o.joliet, c.expected.joliet);
    EXPECT_EQ(o.transTable, c.expected.transTable);
    EXPECT_EQ(o.includeAll, c.expected.includeAll);
    EXPECT_EQ(o.volumeId, c.expected.volumeId);
    EXPECT_EQ(o.source, c.expected.source);
  }
}

// The word after -V is the value whatever it looks like: "-R" becomes the label and must not turn
// Rock Ridge on. An empty label is a value too, unlike the empty file name after -o, which is an
// error.
TEST(OptionsTest, ALabelMayLookLikeAnything) {
  for (const std::string label : {"-R", "a \"quoted\" | > label", ""}) {
    const mkisofs::ParseResult result = parseOptions({"-V", label, "/data"});
    ASSERT_TRUE(result.options) << label;
    EXPECT_EQ(result.options->volumeId, label);
    EXPECT_FALSE(result.options->rockRidge);
  }
}

TEST(OptionsTest, WrongLinesSayWhatIsWrong) {
  // "-aT" is refused as a whole, so flags cannot be joined in one word.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{}, "no source directory given"},
      {{"-R"}, "no source directory given"},
      {{"-r", "/d"}, "unknown option -r"},
      {{"-aT", "/d"}, "unknown option -aT"},
      {{"/d", "-o"}, "option -o needs a value (FILE)"},
      {{"-o", "", "/d"}, "option -o needs a file name"},
      {{"/d", "/e"}, "more than one source directory given (/d, /e)"},
  };
  for (const auto& [args, error] : cases) {
    const mkisofs::ParseResult result = parseOptions(args);
    EXPECT_FALSE(result.options);
    EXPECT_EQ(result.error, error);
  }
}

struct LabelCase {
  const char* name;
  std::string label;
  std::string fitted;
};

class VolumeIdTest : public testing::TestWithParam<LabelCase> {};

TEST_P(VolumeIdTest, KeepsTheLabelAsTypedUpTo32Bytes) {
  EXPECT_EQ(mkisofs::fittedVolumeId(GetParam().label), GetParam().fitted);
}

// The limit counts bytes, not characters. The holiday label is cut after "202", its 32nd byte; a
// character that would cross the limit goes entirely, so the result can be shorter than 32.
INSTANTIATE_TEST_SUITE_P(
    Labels, VolumeIdTest,
    testing::Values(
        LabelCase{"MixedCase", "NoLabel", "NoLabel"},
        LabelCase{"Blanks", "My Disc 2024", "My Disc 2024"},
        LabelCase{"Exactly32", std::string(32, 'x'), std::string(32, 'x')},
        LabelCase{"LongerIsCut", "Holiday Photos of the Summer 2024 in Italy",
                  "Holiday Photos of the Summer 202"},
        // "ü" takes bytes 31 and 32; "ß" would need bytes 32 and 33.
        LabelCase{"WholeCharacterAtTheEnd", std::string(30, 'a') + "ü", std::string(30, 'a') + "ü"},
        LabelCase{"CharacterOverTheEdgeIsDropped", std::string(31, 'a') + "ßx",
                  std::string(31, 'a')},
        LabelCase{"Empty", "", ""}),
    [](const testing::TestParamInfo<LabelCase>& param) { return param.param.name; });

TEST(OptionsTest, SourceDateEpochIsDecimalSecondsOnly) {
  EXPECT_EQ(mkisofs::parseSourceDateEpoch("1700000000"), 1700000000);
  EXPECT_EQ(mkisofs::parseSourceDateEpoch("0"), 0);
  // A bare strtoll would take " 1" and "-5", so the digits need a check of their own. The last
  // text has 20 digits, more than 64 bits hold.
  for (const char* bad : {"", "12a", "-5", " 1", "99999999999999999999"}) {
    EXPECT_FALSE(mkisofs::parseSourceDateEpoch(bad)) << bad;
  }
  // getenv gives a null pointer for a variable that is not set.
  EXPECT_FALSE(mkisofs::parseSourceDateEpoch(nullptr));
}

}  // namespace
