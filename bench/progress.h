// What is running, on a terminal: Google Benchmark reports a benchmark only
// after its last repetition, and with the repetitions shuffled that is late
// in the run, so a terminal gets a line that says what is running, redrawn
// at most once a second.

#ifndef BENCH_PROGRESS_H_
#define BENCH_PROGRESS_H_

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace fractions::bench {

class Progress {
 public:
  void running(const std::string& name) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - last_ < std::chrono::seconds(1)) return;
    last_ = now;
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(now - start_).count();
    std::fprintf(stderr, "\r\033[Kfraction_bench: %lld s, running %s",
                 static_cast<long long>(seconds), name.c_str());
  }
  // Before anything else is written to the terminal.
  void clear() {
    if (shown_) std::fputs("\r\033[K", stderr);
  }

 private:
  bool shown_ = isatty(STDERR_FILENO) == 1;
  std::chrono::steady_clock::time_point start_ =
      std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point last_ = start_;
};

// The run's one line.
inline Progress& progress() {
  static Progress line;
  return line;
}

}  // namespace fractions::bench

#endif  // BENCH_PROGRESS_H_
