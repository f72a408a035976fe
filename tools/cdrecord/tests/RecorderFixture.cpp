/*
 * Gives each test a temporary directory with a bus file and a disc directory, runs programs
 * against it and collects their output and exit code. One-shot runs go from runLine through run to
 * runProgram, which starts the child, drains its output and then reaps it. RunningRecorder starts
 * its child through the same spawn but keeps the pipe ends, so that a test can feed, wait and
 * signal before end or finish collects the result. The other helpers make input files with outside
 * tools and libsndfile, and read back the disc directory or an image.
 */
#include "RecorderFixture.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The command's exit status is dropped, so a failed command and one that prints nothing both give
// an empty string.
std::string Capture(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
    pclose(pipe);
  }
  return output;
}

}  // namespace

void RecorderFixture::SetUp() {
  char pattern[] = "/tmp/cdrecord-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  root_ = pattern;
  writeFile(path("bus"),
            "adapter 0 id=\"VIRTUAL\"\n"
            "device 0 0 0 type=5 vendor=\"TOLVANE\" product=\"RECORDER\" revision=\"1.0\" disc=\"disc\"\n"
            "device 0 1 0 type=0 vendor=\"TOLVANE\" product=\"DISK\" revision=\"1.0\"\n");
  fs::create_directory(path("disc"));
}

void RecorderFixture::TearDown() { fs::remove_all(root_); }

namespace {

// Standard input of the child: the file itself, or a pipe that a feeder
// process fills with it.
int OpenInput(const std::string& file, bool throughPipe) {
  int in = open(file.empty() ? "/dev/null" : file.c_str(), O_RDONLY);
  if (!throughPipe) return in;
  int feed[2];
  if (pipe(feed) != 0) _exit(126);
  // The feeder never calls exec, so it keeps a copy of the output pipe's write end, and ReadToEnd
  // in the parent waits for it too. Closing its read end lets its write fail once the recorder has
  // gone; otherwise it would block on a full pipe and the test would hang.
  if (fork() == 0) {
    close(feed[0]);
    char buffer[4096];
    for (ssize_t got; (got = read(in, buffer, sizeof buffer)) > 0;)
      if (write(feed[1], buffer, static_cast<std::size_t>(got)) != got) break;
    _exit(0);
  }
  // With its own copy of the write end still open, the recorder would never see the end of its
  // input.
  close(feed[1]);
  close(in);
  return feed[0];
}

}  // namespace

RunResult RecorderFixture::run(const std::vector<std::string>& words, const std::string& stdinFile,
                               bool throughPipe) const {
  return runProgram(std::string(TOLVANE_PROGRAM_DIR) + "/cdrecord.exe", words, stdinFile, throughPipe);
}

int RecorderFixture::spawn(const std::string& program, const std::vector<std::string>& words, int output,
                           const std::function<int()>& openInput) const {
  pid_t child = fork();
  if (child == 0) {
    // The copies that dup2 makes do not inherit close-on-exec, so 0 and 1 survive execv while the
    // marked pipe ends they came from are closed by it.
    dup2(openInput(), 0);
    dup2(output, 1);
    // RunningRecorder ignores SIGPIPE in the test process, and an ignored signal stays ignored
    // across fork and exec, so the default is restored for the program.
    std::signal(SIGPIPE, SIG_DFL);
    if (useBus_)
      setenv("TOLVANE_SCSI_BUS", path("bus").c_str(), 1);
    else
      unsetenv("TOLVANE_SCSI_BUS");
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return child;
}

namespace {

std::string ReadToEnd(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
  return text;
}

// Normal exit codes are never negative, so a signal can be told apart: a child ended by SIGKILL
// (9) gives -9.
int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? -WTERMSIG(status) : -1;
}

}  // namespace

RunResult RecorderFixture::runProgram(const std::string& program, const std::vector<std::string>& words,
                                      const std::string& stdinFile, bool throughPipe) const {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  // Opened in the child, so that a pipe's feeder is the child's own.
  pid_t child = spawn(program, words, out[1], [&] { return OpenInput(stdinFile, throughPipe); });
  // ReadToEnd sees the end only when no write end is left, so the parent's copy goes first.
  // Reading comes before waitpid because a child that fills the pipe would block and never exit.
  close(out[1]);
  RunResult result;
  result.output = ReadToEnd(out[0]);
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  result.exitCode = ExitCodeOf(status);
  return result;
}

RunningRecorder::RunningRecorder(const RecorderFixture& fixture, const std::vector<std::string>& words) {
  // Lets feed() report a closed pipe as a failed write; by default the signal would end the whole
  // test process.
  std::signal(SIGPIPE, SIG_IGN);
  int in[2];
  int out[2];
  // Close-on-exec matters for in[1]: a copy left in the program would keep its own input open, and
  // finish() could not end it.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
  pid_ = fixture.spawn(std::string(TOLVANE_PROGRAM_DIR) + "/cdrecord.exe", words, out[1], [&] { return in[0]; });
  close(in[0]);
  close(out[1]);
  input_ = in[1];
  output_ = out[0];
}

RunningRecorder::~RunningRecorder() {
  if (!finished_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    end();
  }
  if (input_ >= 0) close(input_);
}

bool RunningRecorder::feed(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A pipe may take fewer bytes than offered, so the next write goes on from done. The call
    // blocks while the pipe is full.
    ssize_t wrote = write(input_, bytes.data() + done, bytes.size() - done);
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

bool RunningRecorder::waitFor(const std::string& text) {
  char buffer[4096];
  // The search covers everything read so far, so a text split over two reads is found, and one
  // that came earlier matches at once.
  while (seen_.find(text) == std::string::npos) {
    ssize_t got = read(output_, buffer, sizeof buffer);
    if (got <= 0) return false;
    seen_.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

void RunningRecorder::signal(int number) const { kill(pid_, number); }

RunResult RunningRecorder::finish() {
  if (input_ >= 0) close(input_);
  // Keeps the destructor from closing the same number again, which may belong to another file by
  // then.
  input_ = -1;
  return end();
}

// To be called once, directly or through finish(): it closes the output and reaps the process.
// finished_ then tells the destructor that nothing is left to kill.
RunResult RunningRecorder::end() {
  RunResult result;
  seen_ += ReadToEnd(output_);
  close(output_);
  output_ = -1;
  int status = 0;
  waitpid(pid_, &status, 0);
  finished_ = true;
  result.exitCode = ExitCodeOf(status);
  result.output = seen_;
  return result;
}

RunResult RecorderFixture::runLine(const std::string& line, const std::string& stdinFile,
                                   bool throughPipe) const {
  std::istringstream words(line);
  std::vector<std::string> split;
  for (std::string word; words >> word;) split.push_back(word);
  return run(split, stdinFile, throughPipe);
}

void RecorderFixture::writeStatus(const std::string& text) const { writeFile(disc("status"), text); }

std::string RecorderFixture::makeIso(const std::string& name, const std::map<std::string, std::string>& files) const {
  std::string source = path(name + ".src");
  fs::create_directories(source);
  for (const auto& [file, content] : files) writeFile(source + "/" + file, content);
  std::string image = path(name);
  std::string command = "xorriso -as mkisofs -quiet -o '" + image + "' '" + source + "' 2>/dev/null";
  // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns a
  // value. The path is returned even when the build failed.
  EXPECT_EQ(std::system(command.c_str()), 0);
  return image;
}

std::string RecorderFixture::makeWave(const std::string& name, const std::vector<short>& samples, int channels,
                                      int rate, int format) const {
  std::string file = path(name);
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = rate;
  info.format = format != 0 ? format : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
  EXPECT_NE(sound, nullptr) << sf_strerror(nullptr);
  if (sound == nullptr) return file;
  // The call counts frames, not samples: 14112 samples in 2 channels are 7056 frames. An empty
  // vector gives a wave file without samples.
  sf_writef_short(sound, samples.data(), static_cast<sf_count_t>(samples.size() / static_cast<std::size_t>(channels)));
  sf_close(sound);
  return file;
}

std::map<std::string, std::string> RecorderFixture::discFiles() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(path("disc")))
    files[entry.path().filename().string()] = readFile(entry.path().string());
  return files;
}

std::string RecorderFixture::discDigest() const {
  std::string digest;
  // The map sorts by name, so the order of the directory does not matter. std::hash need only
  // agree within one run of the program, so digests are for comparing inside a test, not for
  // storing.
  for (const auto& [name, content] : discFiles())
    digest += name + " " + std::to_string(content.size()) + " " + std::to_string(std::hash<std::string>{}(content)) + "\n";
  return digest;
}

std::string RecorderFixture::readFile(const std::string& file) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void RecorderFixture::writeFile(const std::string& file, const std::string& content) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

std::string RecorderFixture::isoListing(const std::string& image) {
  return Capture("isoinfo -i '" + image + "' -R -f 2>/dev/null");
}

std::string RecorderFixture::isoFile(const std::string& image, const std::string& isoPath) {
  return Capture("isoinfo -i '" + image + "' -R -x '" + isoPath + "' 2>/dev/null");
}
