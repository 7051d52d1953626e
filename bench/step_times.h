// Wall-clock times of repeated steps inside one benchmark, and their median: on a shared host
// a step now and then runs several times slower, which a mean takes in and a median leaves out.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

class TStepTimes {
public:
  void Start() { start_ = std::chrono::steady_clock::now(); }
  void Stop() {
    times_.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
            .count());
  }
  // In milliseconds; of an even count, the upper of the middle two. 0 before any step.
  double Median() {
    if (times_.empty()) return 0;
    std::nth_element(times_.begin(), times_.begin() + times_.size() / 2, times_.end());
    return times_[times_.size() / 2];
  }
  // As the counter median_ms.
  void Report(benchmark::State& state) {
    if (!times_.empty()) state.counters["median_ms"] = Median();
  }

private:
  std::chrono::steady_clock::time_point start_;
  std::vector<double> times_;
};
