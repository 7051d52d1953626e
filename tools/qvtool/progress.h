// A progress bar on standard error for long work, drawn only when standard error is a
// terminal so that logs and pipes stay clean.
#pragma once

#include <string>

namespace qvtool {

class ProgressBar {
public:
  // A bar for total steps of the named work.
  ProgressBar(std::string what, int total);
  // Clears the bar's line.
  ~ProgressBar();
  // Shows done of total steps.
  void Show(int done);

private:
  std::string what_;
  int total_;
  bool visible_;
};

} // namespace qvtool
