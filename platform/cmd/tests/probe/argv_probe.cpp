// Test probe: writes each of its arguments as "arg:" and the bytes in hex,
// one line each, then copies its standard input to its standard output.
// When TOLVANE_PROBE_RECORD names a file, appends one line to it per run,
// so that a test can count the runs.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (const char* record = std::getenv("TOLVANE_PROBE_RECORD")) {
    if (std::FILE* file = std::fopen(record, "a")) {
      std::fputs("ran\n", file);
      std::fclose(file);
    }
  }
  for (int i = 1; i < argc; ++i) {
    std::fputs("arg:", stdout);
    for (const char* c = argv[i]; *c != '\0'; ++c) std::printf("%02x", static_cast<unsigned char>(*c));
    std::fputc('\n', stdout);
  }
  int c = 0;
  while ((c = std::getchar()) != EOF) std::putchar(c);
  return 0;
}
