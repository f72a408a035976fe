// Jobs while another runs, and jobs that are stopped: a second job on a busy
// recorder, interrupts, and a job killed outright. The first job reads its
// track from a pipe that the test feeds, so the test knows where it is.
#include <gtest/gtest.h>

#include <csignal>

#include "RecorderFixture.h"

namespace {

const char* kPipeJob[] = {"dev=0,0,0", "-eject", "-data", "-v", "-speed=2", "-"};

class RunningJobTest : public RecorderFixture {
 protected:
  void SetUp() override {
    // The base fixture goes first, since the image is made with its helpers.
    RecorderFixture::SetUp();
    // The 2 MiB payload keeps each half of the image above 1 MiB, so a job fed one half still
    // lacks much of its track.
    image_ = readFile(makeIso("CD.ISO", {{"big.txt", std::string(2 * 1024 * 1024, 'b')}}));
  }
  static std::vector<std::string> PipeJob() { return {std::begin(kPipeJob), std::end(kPipeJob)}; }
  // Starts the pipe job and feeds it the first half of the image; it then
  // holds the recorder and has begun the track.
  void startHalfWay(RunningRecorder& job) const {
    // A failed ASSERT leaves only this helper, not the test that called it, which then runs on.
    ASSERT_TRUE(job.feed(image_.substr(0, image_.size() / 2)));
    ASSERT_TRUE(job.waitFor("Starting to write track"));
  }
  std::size_t temporaryFiles() const {
    std::size_t count = 0;
    // A leading dot marks a temporary file here; finished tracks such as track01.data do not
    // count.
    for (const auto& [name, content] : discFiles()) count += name[0] == '.' ? 1 : 0;
    return count;
  }

  std::string image_;
};

TEST_F(RunningJobTest, ASecondJobOnABusyRecorderIsRefusedAtOnce) {
  RunningRecorder first(*this, PipeJob());
  startHalfWay(first);
  std::string other = makeIso("OTHER.ISO", {{"other.txt", "other"}});

  // The first job cannot finish meanwhile, because half of its input is still held back.
  RunResult second = runLine("dev=0,0,0 -eject -data -v -speed=2 " + other);
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_NE(second.output.find("cdrecord.exe: The recorder dev=0,0,0 is busy: another job is using it."),
            std::string::npos)
      << second.output;
  // Even a job that only asks for the table of contents is refused while the recorder is held.
  RunResult toc = runLine("dev=0,0,0 -toc");
  EXPECT_EQ(toc.exitCode, 1);
  EXPECT_NE(toc.output.find("is busy"), std::string::npos) << toc.output;

  // Both halves split at size / 2, so an odd size loses no byte: 5 bytes would go as 2 and then 3.
  ASSERT_TRUE(first.feed(image_.substr(image_.size() / 2)));
  RunResult done = first.finish();
  ASSERT_EQ(done.exitCode, 0) << done.output;
  // The refused jobs must leave no trace: the track is the first job's image byte for byte, and no
  // second track exists.
  EXPECT_EQ(readFile(disc("track01.data")), image_);
  EXPECT_NE(status().find("track 1 data 0 "), std::string::npos) << status();
  EXPECT_EQ(status().find("track 2"), std::string::npos) << status();
}

TEST_F(RunningJobTest, AnotherRecorderOnTheBusIsNotBusy) {
  // The line is appended so that the recorder at 0,0,0 stays on the bus; the new one has a disc of
  // its own. Being busy thus belongs to one recorder, not to the bus.
  writeFile(path("bus"), readFile(path("bus")) +
                             "device 0 2 0 type=5 vendor=\"TOLVANE\" product=\"RECORDER\" revision=\"1.0\" "
                             "disc=\"disc2\"\n");
  RunningRecorder first(*this, PipeJob());
  startHalfWay(first);
  RunResult toc = runLine("dev=0,2,0 -toc");
  EXPECT_EQ(toc.exitCode, 0) << toc.output;
}

TEST_F(RunningJobTest, AKilledJobLeavesNoLockAndTheNextJobRemovesItsFiles) {
  writeStatus("medium CD-R\ncapacity 360000\ntray closed\nstate blank\n");
  std::string before = discDigest();
  {
    RunningRecorder killed(*this, PipeJob());
    startHalfWay(killed);
    // SIGKILL cannot be caught, so the job gets no chance to tidy up or to release anything
    // itself.
    killed.signal(SIGKILL);
    // Death by a signal shows as the negated signal number, here -9.
    EXPECT_EQ(killed.finish().exitCode, -SIGKILL);
  }
  // Without leftovers at this point, the digest comparison at the end would prove nothing about
  // their removal.
  ASSERT_GT(temporaryFiles(), 0u) << discDigest();

  // Success shows that the lock went with the killed process; the digest then shows that the
  // leftovers are gone too.
  RunResult toc = runLine("dev=0,0,0 -toc");
  EXPECT_EQ(toc.exitCode, 0) << toc.output;
  EXPECT_EQ(discDigest(), before);
}

struct Interrupt {
  const char* name;
  int signal;
};

const Interrupt kInterrupts[] = {{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Interrupt.
void PrintTo(const Interrupt& interrupt, std::ostream* out) { *out << interrupt.name; }

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the fixture's.
class InterruptTest : public RunningJobTest, public ::testing::WithParamInterface<Interrupt> {};

TEST_P(InterruptTest, SaysSoInOneLineAndLeavesTheDiscAsItWas) {
  // The disc already holds a track, so the digest also covers data that were there before the job.
  writeStatus("medium CD-RW\ncapacity 360000\ntray closed\nstate appendable\nsession 1 open\ntrack 1 data 0 2\n");
  writeFile(disc("track01.data"), std::string(4096, 't'));
  std::string before = discDigest();

  RunningRecorder job(*this, PipeJob());
  startHalfWay(job);
  job.signal(GetParam().signal);
  // The input stays open: the job must not wait for it to end.
  RunResult result = job.end();

  EXPECT_EQ(result.exitCode, 1) << result.output;
  std::string line = std::string("cdrecord.exe: Interrupted by ") + GetParam().name +
                     ". Nothing was written; the disc is as it was.\r\n";
  EXPECT_NE(result.output.find(line), std::string::npos) << result.output;
  // First and last position agree only if the word occurs once; the check above has ruled out that
  // it is absent.
  EXPECT_EQ(result.output.find("Interrupted"), result.output.rfind("Interrupted")) << result.output;
  EXPECT_EQ(result.output.find("Fixating"), std::string::npos) << result.output;
  EXPECT_EQ(discDigest(), before);
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptTest, ::testing::ValuesIn(kInterrupts),
                         [](const ::testing::TestParamInfo<Interrupt>& interrupt) {
                           // Test name suffixes may hold only letters, digits and underscores,
                           // which the signal names satisfy.
                           return std::string(interrupt.param.name);
                         });

}  // namespace
