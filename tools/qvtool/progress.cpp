// The terminal progress bar.
#include "progress.h"

#include <cstdio>
#include <unistd.h>

namespace qvtool {

namespace {
constexpr int kWidth = 30;
}

ProgressBar::ProgressBar(std::string what, int total)
    : what_(std::move(what)), total_(total), visible_(isatty(STDERR_FILENO) == 1) {
  Show(0);
}

ProgressBar::~ProgressBar() {
  if (visible_) std::fprintf(stderr, "\r\033[K");
}

void ProgressBar::Show(int done) {
  if (!visible_ || total_ <= 0) return;
  int filled = done * kWidth / total_;
  std::fprintf(stderr, "\r%s [%s%s] %d/%d", what_.c_str(), std::string(filled, '#').c_str(),
               std::string(kWidth - filled, ' ').c_str(), done, total_);
  std::fflush(stderr);
}

} // namespace qvtool
