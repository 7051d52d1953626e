// The terminal progress bar.
#include "progress.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace qvtool {

namespace {
constexpr int kWidth = 30;
// The bar is 30 characters wide and redrawn at most every 100 ms.
constexpr std::chrono::milliseconds kRedrawEvery{100};
}

// drawn_ starts at construction, so nothing is drawn until 100 ms of work have passed.
ProgressBar::ProgressBar(std::string what, std::int64_t total)
    : what_(std::move(what)), total_(total), visible_(isatty(STDERR_FILENO) == 1),
      drawn_(std::chrono::steady_clock::now()) {}

ProgressBar::~ProgressBar() {
  // Erases the line only if a bar was ever drawn, leaving a quiet run's stderr untouched.
  if (shown_) std::fprintf(stderr, "\r\033[K");
}

void ProgressBar::Show(std::int64_t done, const std::string& detail) {
  if (!visible_ || total_ <= 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - drawn_ < kRedrawEvery) return;
  drawn_ = now;
  shown_ = true;
  // done is clamped to total; for example, 5 of 20 fills 5*30/20 = 7 cells and shows 25%.
  const int filled = static_cast<int>(std::min(done, total_) * kWidth / total_);
  std::fprintf(stderr, "\r\033[K%s [%s%s] %3d%%%s%s", what_.c_str(),
               std::string(filled, '#').c_str(), std::string(kWidth - filled, ' ').c_str(),
               static_cast<int>(std::min(done, total_) * 100 / total_),
               detail.empty() ? "" : "  ", detail.c_str());
  std::fflush(stderr);
}

std::string Megabytes(std::int64_t bytes) {
  char text[32];
  // Decimal megabytes: 1500000 bytes give "1.5 MB".
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
  return text;
}

} // namespace qvtool
