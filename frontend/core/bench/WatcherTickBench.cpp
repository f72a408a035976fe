// Benchmark (not a test): the CPU cost of one job-watcher tick and of one
// end-of-job listing on "burn.log" files of 1 MB and 10 MB, against the
// same reading done one byte per read call, in the same run.
// Usage: watcher_tick_bench [directory for the logs]
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "JobLogs.h"

namespace {

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Median CPU seconds of rounds runs of work.
double MedianCpu(int rounds, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    const double start = CpuSeconds();
    work();
    times.push_back(CpuSeconds() - start);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// A recorder's log: progress lines rewritten with carriage returns.
void WriteLog(const std::string& path, std::size_t bytes) {
  std::ofstream out(path, std::ios::binary);
  std::size_t written = 0;
  for (int i = 0; written < bytes; ++i) {
    const std::string line = "Track 01: " + std::to_string(i) + " of 650 MB written (fifo 100%).\r";
    out << line;
    written += line.size();
  }
  out << "Fixating...\r\n";
}

// The watcher's reading one byte per read call, as a plain port would do it.
std::string StatusByteByByte(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CREAT, 0666);
  std::string current;
  std::string last;
  char c = 0;
  while (read(fd, &c, 1) > 0) {
    if (c == '\r') {
      last = current;
      current.clear();
    } else if (c != '\n' && current.size() < kLogLineLength) {
      current.push_back(c);
    }
  }
  close(fd);
  if (!current.empty()) last = current;
  return !last.empty() && (last[0] == 'T' || last[0] == 'F') ? last : "Working";
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const fs::path dir = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
  const std::string path = (dir / "watcher-bench-burn.log").string();
  std::printf("%-8s %16s %16s %20s %10s\n", "log", "watcher tick ms", "end list ms", "byte-per-read ms",
              "ratio");
  for (const std::size_t megabytes : {1u, 10u}) {
    WriteLog(path, megabytes << 20);
    std::string status;
    const double tick = MedianCpu(9, [&] { status = ReadWatcherStatus(path); });
    const double list = MedianCpu(5, [&] { (void)ReadEndOfJobLines(path); });
    std::string peerStatus;
    const double peer = MedianCpu(megabytes > 1 ? 1 : 3, [&] { peerStatus = StatusByteByByte(path); });
    if (status != peerStatus) {
      std::fprintf(stderr, "the two readings differ: \"%s\" and \"%s\"\n", status.c_str(), peerStatus.c_str());
      return 1;
    }
    std::printf("%5zu MB %16.3f %16.3f %20.1f %10.4f\n", megabytes, tick * 1e3, list * 1e3, peer * 1e3, tick / peer);
  }
  fs::remove(path);
  return 0;
}
