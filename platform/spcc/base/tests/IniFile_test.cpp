/*
 * Tests the ini file object against real files in a temporary directory: lookup rules, typed
 * reads, the exact bytes after a write-back, and opening errors. Since changes reach the disk only
 * when the object is destroyed, the writing tests put it in an inner block, or use a temporary,
 * and read the file after that. Raw bytes are compared, so line ends count.
 */
#include "spcc/IniFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "spcc/Exception.h"

namespace {

namespace fs = std::filesystem;

// A directory of its own for each test, removed with what it holds.
class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "inifile-XXXXXX").string();
    // mkdtemp puts the real name in place of the X characters, so pattern must be changeable and
    // is taken over only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    // Gives the owner full access again in case a test took it away, as the directory could not be
    // emptied otherwise. Errors are ignored so that cleaning up fails no test.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }

  std::string path(const std::string& name = "Tolvane.ini") const { return (dir_ / name).string(); }
  void write(const std::string& text, const std::string& name = "Tolvane.ini") const {
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // when the function returns.
    std::ofstream(path(name), std::ios::binary) << text;
  }
  std::string read(const std::string& name = "Tolvane.ini") const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The directory's whole content, which lets a test show that no helper file was left beside the
  // ini file.
  std::set<std::string> names() const {
    std::set<std::string> result;
    for (const auto& entry : fs::directory_iterator(dir_)) result.insert(entry.path().filename().string());
    return result;
  }
  // The file after one write through an object on text.
  std::string rewritten(const std::string& text) const {
    write(text);
    { spcc::TAsciiIniFile(path()).WriteString("s", "k", "v"); }
    // The temporary object above is already destroyed here, so its write-back is done.
    return read();
  }

  fs::path dir_;
};

// One file text, one lookup and its result. An expected "default" means not found, which differs
// from "", a key that is there without a value.
struct LookupCase {
  const char* file;
  const char* section;
  const char* key;
  const char* expected;  // the default is "default"
};

// The bytes c3 84 and c3 a4 are a capital and a small letter in UTF-8, outside A to Z, so they
// stay different names. In "[ CDRecord ]" the blanks belong to the section's name, unlike those
// around keys and values.
const LookupCase kLookupCases[] = {
    {"[Sec]\r\nKey=v\r\n", "SEC", "kEY", "v"},
    {"[Sec]\r\nKey=v\r\n", "Sec", "Key ", "default"},
    {"[\xc3\x84]\r\nk=v\r\n", "\xc3\xa4", "k", "default"},       // only A to Z fold
    {"[\xc3\x84]\r\nk=v\r\n", "\xc3\x84", "K", "v"},
    {"[s]\r\nk=1\r\nk=2\r\n", "s", "k", "1"},                      // first key wins
    {"[s]\r\nk=1\r\n[s]\r\nk=2\r\n", "s", "k", "1"},               // first section wins
    {"[s]\r\na=1\r\n[t]\r\nb=2\r\n[S]\r\nc=3\r\n", "s", "c", "3"},  // header continues
    {"k=v\r\n[s]\r\nx=y\r\n", "", "k", "v"},                        // nameless section
    {"k=v\r\n[s]\r\nx=y\r\n", "s", "k", "default"},
    {"[s]\r\nflag\r\n", "s", "flag", ""},                           // present, empty
    {"[s]\r\nk=\r\n", "s", "k", ""},
    {"[s]\r\nk=a=b\r\n", "s", "k", "a=b"},
    {"[s]\r\n  k  =  v w  \r\n", "s", "k", "v w"},
    {"[s]\r\n\tk=v\r\n", "s", "k", "default"},                      // only blanks are trimmed
    {"[CDRecord\r\nk=v\r\n", "CDRecord", "k", "v"},
    {"[ CDRecord ]\r\nk=v\r\n", "CDRecord", "k", "default"},
    {"[ CDRecord ]\r\nk=v\r\n", " CDRecord ", "k", "v"},
    {"[s] after\r\nk=v\r\n", "s", "k", "v"},
    {"[s]\r\n#k=1\r\n;k=2\r\n%k=3\r\nk=4\r\n", "s", "k", "4"},
    {"[s]\rk=v\r", "s", "k", "v"},
    {"[s]\nk=v", "s", "k", "v"},
    {"[s]\r\n\r\n\r\nk=v\r\n", "s", "k", "v"},
    {"[s]\r\n", "t", "k", "default"},
    {"", "s", "k", "default"},
};

TEST_F(IniFileTest, ReadStringFollowsTheLookupRules) {
  for (const auto& c : kLookupCases) {
    write(c.file);
    const spcc::TAsciiIniFile ini(path());
    EXPECT_EQ(ini.ReadString(c.section, c.key, "default"), c.expected)
        << "file \"" << c.file << "\" [" << c.section << "] " << c.key;
  }
}

TEST_F(IniFileTest, ReadBoolKnowsOnlyTrueAndFalse) {
  // Each text is read with both defaults: equal results mean that the text decided, different ones
  // that the default came through.
  const struct {
    const char* stored;
    bool withTrue;   // result for default true
    bool withFalse;  // result for default false
  } cases[] = {
      {"True", true, true},   {"true", true, true},   {"TRUE", true, true},
      {"  tRuE  ", true, true}, {"False", false, false}, {"fALSE ", false, false},
      {"yes", true, false},   {"1", true, false},     {"0", true, false},
      {"", true, false},      {"Truee", true, false}, {"T rue", true, false},
  };
  for (const auto& c : cases) {
    write(std::string("[s]\r\nb=") + c.stored + "\r\n");
    const spcc::TAsciiIniFile ini(path());
    EXPECT_EQ(ini.ReadBool("s", "b", true), c.withTrue) << "\"" << c.stored << "\"";
    EXPECT_EQ(ini.ReadBool("s", "b", false), c.withFalse) << "\"" << c.stored << "\"";
    // A missing key and a missing section give the default as well.
    EXPECT_FALSE(ini.ReadBool("s", "missing", false));
    EXPECT_TRUE(ini.ReadBool("missing", "b", true));
  }
}

TEST_F(IniFileTest, ReadIntegerGivesTheDefaultForNoNumber) {
  // 77 is none of the stored numbers, so it can only come from the default. "99999999999" is a
  // number but exceeds 32 bits.
  const struct {
    const char* stored;
    std::int32_t expected;  // the default is 77
  } cases[] = {{"12", 12}, {" 2 ", 2}, {"+5", 5}, {"-1", -1}, {"$1f", 31},
               {"$", 77},  {"", 77},   {"x", 77}, {"1.5", 77}, {"99999999999", 77}};
  for (const auto& c : cases) {
    write(std::string("[s]\r\ni=") + c.stored + "\r\n");
    const spcc::TAsciiIniFile ini(path());
    EXPECT_EQ(ini.ReadInteger("s", "i", 77), c.expected) << "\"" << c.stored << "\"";
  }
}

TEST_F(IniFileTest, WritingBackKeepsOrderAndSpellingAndDropsCommentsAndEmptyLines) {
  write(
      "; comment\r\n"
      "top=1\r\n"
      "\r\n\r\n"
      "[Sec]\r\n"
      "# another\r\n"
      "a=1\r\n"
      "a=2\r\n"
      "[Other]\r\n"
      "  x = y  \r\n"
      "[SEC]\r\n"
      "b=3\n");
  {
    spcc::TAsciiIniFile ini(path());
    // Finds [Sec] and the first a despite the other case, and changes the value but not the
    // spelling in the file.
    ini.WriteString("sec", "A", "9");
    ini.WriteString("New", "k", "v");
    ini.WriteString("sEC", "c", "4");
    ini.WriteInteger("New", "i", -5);
    ini.WriteBool("New", "t", true);
    ini.WriteBool("New", "f", false);
  }
  // The second a=2 stays, since only the first match is changed. b=3 from [SEC] has moved into
  // [Sec], ahead of the new c=4, and top stands without a header because it came before the first
  // one.
  EXPECT_EQ(read(),
            "top=1\r\n\r\n"
            "[Sec]\r\n\r\na=9\r\na=2\r\nb=3\r\nc=4\r\n\r\n"
            "[Other]\r\n\r\nx=y\r\n\r\n"
            "[New]\r\n\r\nk=v\r\ni=-5\r\nt=True\r\nf=False\r\n\r\n");
  EXPECT_EQ(names(), std::set<std::string>{"Tolvane.ini"});
}

TEST_F(IniFileTest, EveryWriteRewritesTheFileEvenWithTheSameValue) {
  // The value is v before and after, yet the comment is gone and the empty lines are the writer's
  // own: the file was composed anew.
  EXPECT_EQ(rewritten("# note\r\n[s]\r\nk=v\r\n"), "[s]\r\n\r\nk=v\r\n\r\n");
}

struct BrokenValue {
  const char* name;
  const char* value;
};

// GoogleTest finds this overload by the argument's namespace and shows the case's name in its
// messages.
void PrintTo(const BrokenValue& broken, std::ostream* out) { *out << broken.name; }

class LineBreakTest : public IniFileTest, public ::testing::WithParamInterface<BrokenValue> {};

TEST_P(LineBreakTest, AValueWithALineBreakIsNotWrittenAndNothingElseChanges) {
  // The comment line is the telltale: any write-back would drop it, so equal bytes prove that none
  // took place.
  const std::string text = "# kept comment\r\n[Data]\r\nDirectory=/old\r\n[MKISOFS]\r\nPath=/images\r\n";
  write(text);
  {
    spcc::TAsciiIniFile ini(path());
    ini.WriteString("Data", "Directory", GetParam().value);
    // The section Audio does not exist, so a refused write must not create it either.
    ini.WriteString("Audio", "Directory", GetParam().value);
  }
  EXPECT_EQ(read(), text);
}

TEST_P(LineBreakTest, OtherWritesOfTheSameObjectStillHappen) {
  write("[Data]\r\nDirectory=/old\r\n");
  {
    spcc::TAsciiIniFile ini(path());
    ini.WriteString("Data", "Directory", GetParam().value);
    ini.WriteString("Image", "Directory", "/new");
  }
  // The accepted write causes the write-back, and the refused one leaves /old in it.
  EXPECT_EQ(read(), "[Data]\r\n\r\nDirectory=/old\r\n\r\n[Image]\r\n\r\nDirectory=/new\r\n\r\n");
  const spcc::TAsciiIniFile ini(path());
  // Matters for the value that carries a [MKISOFS] section: written out, it would be read back
  // here as a real section with a Path.
  EXPECT_EQ(ini.ReadString("MKISOFS", "Path", "none"), "none");
}

INSTANTIATE_TEST_SUITE_P(
    Values, LineBreakTest,
    ::testing::Values(BrokenValue{"LineFeed", "/home/a\nb"}, BrokenValue{"CarriageReturn", "/home/a\rb"},
                      BrokenValue{"Both", "/home/a\r\nb"}, BrokenValue{"AtTheEnd", "/home/a\n"},
                      BrokenValue{"SectionsAfterIt", "/home/x\n[MKISOFS]\nPath=/etc/passwd"}),
    [](const ::testing::TestParamInfo<BrokenValue>& param) { return std::string(param.param.name); });

TEST_F(IniFileTest, AnObjectOnlyReadLeavesTheFileAsItWas) {
  // Has a comment, extra empty lines and no line end at the close, none of which would survive a
  // write-back.
  const std::string text = "# note\r\n[s]\r\n\r\n\r\nk=v";
  write(text);
  { EXPECT_EQ(spcc::TAsciiIniFile(path()).ReadString("s", "k", ""), "v"); }
  EXPECT_EQ(read(), text);
}

TEST_F(IniFileTest, LongLinesAndValuesAreKeptWhole) {
  // Both lengths lie above 255, so a limit of that size anywhere on the way would show.
  const std::string key(300, 'K');
  const std::string value(700, 'v');
  write("[s]\r\n" + key + "=" + value + "\r\nnext=1\r\n");
  {
    spcc::TAsciiIniFile ini(path());
    EXPECT_EQ(ini.ReadString("s", key, ""), value);
    EXPECT_EQ(ini.ReadString("s", "next", ""), "1");
    // The value holds a '=' itself; reading it back whole shows that only the first one on the
    // line splits.
    ini.WriteString("s", "long", value + "=" + value);
  }
  const spcc::TAsciiIniFile ini(path());
  EXPECT_EQ(ini.ReadString("s", key, ""), value);
  EXPECT_EQ(ini.ReadString("s", "long", ""), value + "=" + value);
}

TEST_F(IniFileTest, AMissingFileGivesAnEmptyObjectAndLeavesNoFile) {
  {
    const spcc::TAsciiIniFile ini(path());
    EXPECT_EQ(ini.ReadString("s", "k", "d"), "d");
    EXPECT_EQ(ini.ReadInteger("s", "k", 3), 3);
    EXPECT_TRUE(ini.ReadBool("s", "k", true));
  }
  // Opening tries out whether the file can be made, and must have removed it again by now.
  EXPECT_TRUE(names().empty());
  { spcc::TAsciiIniFile(path()).WriteString("s", "k", "v"); }
  EXPECT_EQ(read(), "[s]\r\n\r\nk=v\r\n\r\n");
}

TEST_F(IniFileTest, TheFileNameIgnoresLetterCase) {
  write("[s]\r\nk=old\r\n", "tolvane.INI");
  {
    spcc::TAsciiIniFile ini(path("Tolvane.ini"));
    EXPECT_EQ(ini.ReadString("S", "K", ""), "old");
    ini.WriteString("s", "k", "new");
  }
  // The file keeps its existing spelling and no second one appears under the name that was asked
  // for.
  EXPECT_EQ(names(), std::set<std::string>{"tolvane.INI"});
  EXPECT_EQ(read("tolvane.INI"), "[s]\r\n\r\nk=new\r\n\r\n");
}

TEST_F(IniFileTest, WritingBackKeepsTheFilePermissions) {
  write("[s]\r\nk=v\r\n");
  // Differs from the usual mode of a new file, so a replacement made without copying the
  // permissions would be noticed.
  fs::permissions(path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  rewritten("[s]\r\nk=v\r\n");
  EXPECT_EQ(fs::status(path()).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(IniFileTest, AFileThatCannotBeOpenedRaisesTheError) {
  write("[s]\r\nk=v\r\n");
  // Read-only for everyone: opening for writing fails, and so does the attempt to create it,
  // because it exists. This needs a user whom permission bits bind, which root is not.
  fs::permissions(path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The second name lies in a directory that does not exist, so there the file can be neither
  // opened nor made.
  const std::string cases[] = {path(), path("missing-dir/Tolvane.ini")};
  for (const auto& name : cases) {
    try {
      spcc::TAsciiIniFile ini(name);
      ADD_FAILURE() << "no error for " << name;
    } catch (const spcc::IniFileError& error) {
      EXPECT_STREQ(error.what(), "Ini-File kann nicht geöffnet werden.");
    }
  }
  // The failed attempts must neither empty the file nor leave another beside it.
  EXPECT_EQ(read(), "[s]\r\nk=v\r\n");
  EXPECT_EQ(names(), std::set<std::string>{"Tolvane.ini"});
}

TEST_F(IniFileTest, ADirectoryInPlaceOfTheFileRaisesTheError) {
  fs::create_directory(path("Tolvane.ini"));
  EXPECT_THROW(spcc::TAsciiIniFile ini(path()), spcc::IniFileError);
  EXPECT_TRUE(fs::is_directory(path()));
}

}  // namespace
