// A progress bar on standard error for long work, drawn only when standard error is a
// terminal so that logs and pipes stay clean.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace qvtool {

class ProgressBar {
public:
  // A bar for total steps (or bytes) of the named work.
  ProgressBar(std::string what, std::int64_t total);
  // Clears the bar's line.
  ~ProgressBar();
  // Shows done of total steps, with detail after the bar; drawn only once the work has taken
  // a moment, then at most a few times a second, so it may be called for every block of a
  // file.
  void Show(std::int64_t done, const std::string& detail = {});

private:
  std::string what_;
  std::int64_t total_;
  bool visible_;
  std::chrono::steady_clock::time_point drawn_;  // when the bar was last drawn, or made
  bool shown_ = false;
};

// bytes as megabytes with one decimal, for a bar's detail.
std::string Megabytes(std::int64_t bytes);

} // namespace qvtool
