// The texts of every job, character for character, with the program
// directory "/d/P/" (blanks count: doubled blanks are part of the texts).
#include <gtest/gtest.h>

#include "DiscToolJobs.h"
#include "ImageJobs.h"
#include "JobSessions.h"
#include "RecorderJobs.h"

namespace {

// Ends in a slash because the builders put file names directly behind it.
const std::string PD = "/d/P/";

// Returns the default options with one change applied, so that a case states only what differs
// from the defaults. It takes a plain function pointer, so the lambdas passed here cannot capture
// anything.
RecorderOptions With(void (*change)(RecorderOptions&)) {
  RecorderOptions options;
  change(options);
  return options;
}

// The actual text is composed while the parameter list is built; the test body only compares two
// finished strings.
struct TextCase {
  const char* name;
  std::string actual;
  std::string expected;
};

// Keeps the listing of a case to its name; otherwise GoogleTest would print the struct as raw
// bytes.
void PrintTo(const TextCase& textCase, std::ostream* out) { *out << textCase.name; }

// One suite serves every group of jobs. The prefix given at each instantiation keeps the groups
// apart, so a case name has to be unique only within its group.
class JobTextTest : public ::testing::TestWithParam<TextCase> {};

// Quoting is part of the exact text. It encloses the whole word, option included, so a speed of
// 2|rm gives "-speed=2|rm" in quotes, and a quote inside a value is doubled: the label a"b becomes
// "a""b".
TEST_P(JobTextTest, ComposesExactly) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

// Supplies the last part of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
std::string Name(const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; }

const std::vector<std::string> kTwoTracks = {"/m/T1.WAV", "/m/T2.WAV"};

// The write jobs treat the same options differently. With eject off, data image and audio say
// -noject while the track job says nothing; only the track job turns fixed off into -nofix. Track
// arguments carry their own redirection to the log, while the other two get it from WithBurnLog,
// so adding that to a track line would redirect twice. Data image and track arguments begin with a
// blank, which doubles the one after cdrecord.exe. An empty image path becomes "/", and a missing
// final slash is added.
INSTANTIATE_TEST_SUITE_P(
    RecorderWriteJobs, JobTextTest,
    ::testing::Values(
        TextCase{"DataImageDefaults", DataImageArguments({}, PD), " dev=0,0,0 -eject  -data  -speed=2 -v /d/P/image.raw"},
        TextCase{"DataImageCommandLine", "/c " + WithBurnLog(RecorderCommandLine(PD, DataImageArguments({}, PD)), PD),
                 "/c /d/P/cdrecord.exe  dev=0,0,0 -eject  -data  -speed=2 -v /d/P/image.raw > /d/P/burn.log"},
        TextCase{"DataImageNoEject", DataImageArguments(With([](RecorderOptions& o) { o.eject = false; }), PD),
                 " dev=0,0,0 -noject  -data  -speed=2 -v /d/P/image.raw"},
        TextCase{"DataImageDummy", DataImageArguments(With([](RecorderOptions& o) { o.dummy = true; }), PD),
                 " dev=0,0,0 -eject  -dummy  -data  -speed=2 -v /d/P/image.raw"},
        TextCase{"DataImageIgnoresFixed", DataImageArguments(With([](RecorderOptions& o) { o.fixed = false; }), PD),
                 " dev=0,0,0 -eject  -data  -speed=2 -v /d/P/image.raw"},
        TextCase{"TrackDefaults", TrackArguments({}, "/e/CD.ISO", PD),
                 " dev=0,0,0 -eject  -data -v  -speed=2 /e/CD.ISO > /d/P/burn.log"},
        TextCase{"TrackEmpty", TrackArguments({}, "", PD), " dev=0,0,0 -eject  -data -v  -speed=2  > /d/P/burn.log"},
        TextCase{"TrackNoEject", TrackArguments(With([](RecorderOptions& o) { o.eject = false; }), "/e/CD.ISO", PD),
                 " dev=0,0,0 -data -v  -speed=2 /e/CD.ISO > /d/P/burn.log"},
        TextCase{"TrackNoFix", TrackArguments(With([](RecorderOptions& o) { o.fixed = false; }), "/e/CD.ISO", PD),
                 " dev=0,0,0 -eject  -nofix  -data -v  -speed=2 /e/CD.ISO > /d/P/burn.log"},
        TextCase{"ImageFileCommandLine", "/c " + RecorderCommandLine(PD, TrackArguments({}, "/e/CD.ISO", PD)),
                 "/c /d/P/cdrecord.exe  dev=0,0,0 -eject  -data -v  -speed=2 /e/CD.ISO > /d/P/burn.log"},
        TextCase{"AudioDefaults", AudioArguments({}, kTwoTracks), "-audio dev=0,0,0 -eject -speed=2 /m/T1.WAV /m/T2.WAV"},
        TextCase{"AudioCommandLine", "/c " + WithBurnLog(RecorderCommandLine(PD, AudioArguments({}, kTwoTracks)), PD),
                 "/c /d/P/cdrecord.exe -audio dev=0,0,0 -eject -speed=2 /m/T1.WAV /m/T2.WAV > /d/P/burn.log"},
        TextCase{"AudioNoEject", AudioArguments(With([](RecorderOptions& o) { o.eject = false; }), {"/m/T1.WAV"}),
                 "-audio dev=0,0,0 -noject -speed=2 /m/T1.WAV"},
        TextCase{"AudioSwabDummy",
                 AudioArguments(With([](RecorderOptions& o) { o.swab = o.dummy = true; }), {"/m/T1.WAV"}),
                 "-audio dev=0,0,0 -swab -eject -dummy -speed=2 /m/T1.WAV"},
        TextCase{"AudioNoTracks", AudioArguments({}, {}), "-audio dev=0,0,0 -eject -speed=2"},
        TextCase{"EmptySpeedAndData",
                 DataImageArguments(With([](RecorderOptions& o) { o.speed = o.data = ""; }), PD),
                 " dev=0,0,0 -eject  -  -speed= -v /d/P/image.raw"},
        TextCase{"Address",
                 AudioArguments(With([](RecorderOptions& o) {
                                  // Adapter and ID fill the first two numbers of dev=, and the
                                  // third stays 0: "1" and "3" give dev=1,3,0. Both are text and
                                  // enter the line as they stand.
                                  o.adapter = "1";
                                  o.id = "3";
                                }),
                                {}),
                 "-audio dev=1,3,0 -eject -speed=2"},
        TextCase{"DataImagePathWithoutSlash", DataImageArguments({}, ImageBasePathFor("/e/IMG")),
                 " dev=0,0,0 -eject  -data  -speed=2 -v /e/IMG/image.raw"},
        TextCase{"DataImagePathWithSlash", DataImageArguments({}, ImageBasePathFor("/e/IMG/")),
                 " dev=0,0,0 -eject  -data  -speed=2 -v /e/IMG/image.raw"},
        TextCase{"DataImageEmptyPath", DataImageArguments({}, ImageBasePathFor("")),
                 " dev=0,0,0 -eject  -data  -speed=2 -v /image.raw"}),
    Name);

// The counterpart of With for the disc tools, which have an options type of their own.
DiscToolOptions Tool(void (*change)(DiscToolOptions&)) {
  DiscToolOptions options;
  change(options);
  return options;
}

// Title and parameters are separate texts. For blanking and fixating the title holds only the
// recorder's arguments; for the drive commands it is the whole line without "/c "; for the table
// of contents it keeps even that. The drive switch arrives with its own leading blank, so a
// preceding -dummy leaves two blanks before -load. The table of contents goes to Info.log instead
// of burn.log and ignores both dummy and eject.
INSTANTIATE_TEST_SUITE_P(
    DiscToolJobs, JobTextTest,
    ::testing::Values(
        TextCase{"BlankTitle", BlankDiscLine({}, "blank=fast", PD).title, "dev=0,0,0 -eject blank=fast"},
        TextCase{"BlankParameters", BlankDiscLine({}, "blank=fast", PD).parameters,
                 "/c /d/P/cdrecord.exe dev=0,0,0 -eject blank=fast > /d/P/burn.log"},
        TextCase{"BlankDummy", BlankDiscLine(Tool([](DiscToolOptions& o) { o.dummy = true; }), "blank=fast", PD).title,
                 "dev=0,0,0 -eject  -dummy blank=fast"},
        TextCase{"BlankNoEject", BlankDiscLine(Tool([](DiscToolOptions& o) { o.eject = false; }), "blank=fast", PD).title,
                 "dev=0,0,0 -noject blank=fast"},
        TextCase{"BlankSession", BlankDiscLine({}, "blank=session", PD).title, "dev=0,0,0 -eject blank=session"},
        TextCase{"DriveTitle", DriveCommandLine({}, " -load", PD).title,
                 "/d/P/cdrecord.exe dev=0,0,0 -load > /d/P/burn.log"},
        TextCase{"DriveParameters", DriveCommandLine({}, " -load", PD).parameters,
                 "/c /d/P/cdrecord.exe dev=0,0,0 -load > /d/P/burn.log"},
        TextCase{"DriveDummy",
                 DriveCommandLine(Tool([](DiscToolOptions& o) { o.dummy = true; }), " -load", PD).parameters,
                 "/c /d/P/cdrecord.exe dev=0,0,0 -dummy  -load > /d/P/burn.log"},
        TextCase{"DriveUnload", DriveCommandLine({}, " -eject", PD).title,
                 "/d/P/cdrecord.exe dev=0,0,0 -eject > /d/P/burn.log"},
        TextCase{"FixTitle", FixateDiscLine({}, PD).title, "dev=0,0,0 -fix"},
        TextCase{"FixParameters", FixateDiscLine({}, PD).parameters,
                 "/c /d/P/cdrecord.exe dev=0,0,0 -fix > /d/P/burn.log"},
        TextCase{"FixDummy", FixateDiscLine(Tool([](DiscToolOptions& o) { o.dummy = true; }), PD).title,
                 "dev=0,0,0 -dummy  -fix"},
        TextCase{"TocTitle", TableOfContentsLine({}, PD).title, "/c /d/P/cdrecord.exe dev=0,0,0 -toc > /d/P/Info.log"},
        TextCase{"TocIgnoresDummyAndEject",
                 TableOfContentsLine(Tool([](DiscToolOptions& o) { o.dummy = true, o.eject = false; }), PD).parameters,
                 "/c /d/P/cdrecord.exe dev=0,0,0 -toc > /d/P/Info.log"},
        TextCase{"ToolAddress",
                 FixateDiscLine(Tool([](DiscToolOptions& o) {
                                  o.adapter = "1";
                                  o.id = "4";
                                }),
                                PD)
                     .title,
                 "dev=1,4,0 -fix"}),
    Name);

// The second value switches the -T option, which asks mkisofs for its translation tables.
ImageOptions Image(std::int32_t format, bool tables) { return ImageOptions{format, tables}; }

// The format selects one switch: the default gives -a, 2 gives -L, 3 gives -j and 0 gives none. An
// empty label drops -V altogether, and the closing -a stays in every case. The tool and the log
// are found through the program directory even when the image goes elsewhere, as with /f/CDIMG/.
// The pipe line has neither -o nor -R; its final "-" makes cdrecord read standard input. It stands
// behind the redirection because the track arguments already end with one, and the job parameters
// then add a second.
INSTANTIATE_TEST_SUITE_P(
    ImageBuilderJobs, JobTextTest,
    ::testing::Values(
        TextCase{"ImageDefaults", ImageLine(PD, ImageBuilderOptions({}, "NoLabel"), "/e/DATA"),
                 "-o /d/P/image.raw -R  -a -T -V \"NoLabel\" -a /e/DATA"},
        TextCase{"ImageParameters",
                 ImageJobParameters(PD, ImageLine(PD, ImageBuilderOptions({}, "NoLabel"), "/e/DATA")),
                 "/c /d/P/mkisofs.exe -o /d/P/image.raw -R  -a -T -V \"NoLabel\" -a /e/DATA >/d/P/burn.log"},
        TextCase{"ImageAfterStaging",
                 ImageJobParameters(PD, ImageLine(PD, ImageBuilderOptions({}, "NoLabel"), "/d/P/image")),
                 "/c /d/P/mkisofs.exe -o /d/P/image.raw -R  -a -T -V \"NoLabel\" -a /d/P/image >/d/P/burn.log"},
        TextCase{"Format2Label", ImageLine(PD, ImageBuilderOptions(Image(2, true), "CD1"), "/e/DATA"),
                 "-o /d/P/image.raw -R  -L -T -V \"CD1\" -a /e/DATA"},
        TextCase{"Format3NoTablesNoLabel",
                 ImageJobParameters(PD, ImageLine("/f/CDIMG/", ImageBuilderOptions(Image(3, false), ""), "/e/DATA")),
                 "/c /d/P/mkisofs.exe -o /f/CDIMG/image.raw -R  -j -a /e/DATA >/d/P/burn.log"},
        TextCase{"Format0", ImageLine(PD, ImageBuilderOptions(Image(0, true), "NoLabel"), "/e/DATA"),
                 "-o /d/P/image.raw -R  -T -V \"NoLabel\" -a /e/DATA"},
        TextCase{"EmptyPath", ImageLine(ImageBasePathFor(""), ImageBuilderOptions({}, ""), "/e/DATA"),
                 "-o /image.raw -R  -a -T -a /e/DATA"},
        TextCase{"PipeLine", PipeLine(PD, ImageBuilderOptions({}, "NoLabel"), "/e/DATA", TrackArguments({}, "", PD)),
                 "/d/P/mkisofs.exe  -a -T -V \"NoLabel\" -a /e/DATA | cdrecord.exe  dev=0,0,0 -eject  -data -v  "
                 "-speed=2  > /d/P/burn.log -"},
        TextCase{"PipeParameters",
                 PipeJobParameters(PD,
                                   PipeLine(PD, ImageBuilderOptions({}, "NoLabel"), "/e/DATA", TrackArguments({}, "", PD))),
                 "/c /d/P/mkisofs.exe  -a -T -V \"NoLabel\" -a /e/DATA | cdrecord.exe  dev=0,0,0 -eject  -data -v  "
                 "-speed=2  > /d/P/burn.log - > /d/P/burn.log"}),
    Name);

// Values that the interpreter would split or act on stand quoted, as one word.
INSTANTIATE_TEST_SUITE_P(
    QuotedValues, JobTextTest,
    ::testing::Values(
        TextCase{"TrackWithBlank", AudioArguments({}, {"/m/my song.wav"}),
                 "-audio dev=0,0,0 -eject -speed=2 \"/m/my song.wav\""},
        TextCase{"SpeedWithPipe", DataImageArguments(With([](RecorderOptions& o) { o.speed = "2|rm"; }), PD),
                 " dev=0,0,0 -eject  -data  \"-speed=2|rm\" -v /d/P/image.raw"},
        TextCase{"LabelWithQuote", ImageBuilderOptions({}, "a\"b"), " -a -T -V \"a\"\"b\" -a"},
        TextCase{"ProgramDirWithBlank", FixateDiscLine({}, "/my cd/").parameters,
                 "/c \"/my cd/cdrecord.exe\" dev=0,0,0 -fix > \"/my cd/burn.log\""}),
    Name);

}  // namespace
