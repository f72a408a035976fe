// A virtual recorder for the tests: a temporary directory with a bus file
// (a recorder at dev=0,0,0 with its disc in "disc", a disk at dev=0,1,0), a
// way to run the real cdrecord.exe on it, and small inputs made on the spot:
// ISO images (xorriso) and wave files (libsndfile). Removed after the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct RunResult {
  int exitCode = -1;
  std::string output;
};

class RecorderFixture;

// A cdrecord.exe that runs on while the test goes on: the test feeds its
// standard input through a pipe and waits for what it prints. Killed and
// reaped at the end if it still runs.
class RunningRecorder {
 public:
  RunningRecorder(const RecorderFixture& fixture, const std::vector<std::string>& words);
  ~RunningRecorder();
  RunningRecorder(const RunningRecorder&) = delete;
  RunningRecorder& operator=(const RunningRecorder&) = delete;

  // Writes the bytes into its standard input; false once it reads no more.
  bool feed(const std::string& bytes);
  // Reads its output until the output holds text; false when it ended first.
  bool waitFor(const std::string& text);
  void signal(int number) const;
  // Reads the rest of its output and waits for its end; its standard input
  // stays open. exitCode is -signal when a signal ended it.
  RunResult end();
  // Closes its standard input, then end().
  RunResult finish();

 private:
  int pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string seen_;
  bool finished_ = false;
};

class RecorderFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs cdrecord.exe with the words; stdin is the named file, or empty.
  // throughPipe: the file comes through a pipe, as from the image builder.
  RunResult run(const std::vector<std::string>& words, const std::string& stdinFile = "",
                bool throughPipe = false) const;
  // Starts the program with the words in a child whose standard output is
  // output and whose standard input openInput gives, called in the child;
  // returns its process id.
  int spawn(const std::string& program, const std::vector<std::string>& words, int output,
            const std::function<int()>& openInput) const;
  // Runs the program (a path) with the words, as run() does.
  RunResult runProgram(const std::string& program, const std::vector<std::string>& words,
                       const std::string& stdinFile = "", bool throughPipe = false) const;
  // Splits a job line at blanks, as the command interpreter does.
  RunResult runLine(const std::string& line, const std::string& stdinFile = "", bool throughPipe = false) const;

  std::string path(const std::string& name) const { return root_ + "/" + name; }
  std::string disc(const std::string& name) const { return root_ + "/disc/" + name; }
  void writeStatus(const std::string& text) const;
  std::string status() const { return readFile(disc("status")); }

  // Builds an ISO image holding the files (name -> content); returns its path.
  std::string makeIso(const std::string& name, const std::map<std::string, std::string>& files) const;
  // Writes a wave file of the given frames (interleaved samples); returns its path.
  std::string makeWave(const std::string& name, const std::vector<short>& samples, int channels = 2,
                       int rate = 44100, int format = 0) const;

  // Every file of the disc directory with its content.
  std::map<std::string, std::string> discFiles() const;
  // One line per file of the disc directory: its name, size and a hash of
  // its content; short enough to show when two differ.
  std::string discDigest() const;

  static std::string readFile(const std::string& file);
  static void writeFile(const std::string& file, const std::string& content);
  // The file paths in an ISO image, as isoinfo lists them.
  static std::string isoListing(const std::string& image);
  // Extracts one file from an ISO image with isoinfo.
  static std::string isoFile(const std::string& image, const std::string& isoPath);

  std::string root_;
  bool useBus_ = true;  // false: cdrecord.exe runs without TOLVANE_SCSI_BUS

  friend class RunningRecorder;
};
