// A stream passed through on its way to or from another, telling a progress bar how far the
// bytes have come, so that a single large mesh still moves the bar.
#pragma once

#include <rtl/stream.h>

#include <functional>

namespace qvtool {

class ProgressStream : public vcl::TStream {
public:
  // Forwards to inner; report gets the position after every read or write.
  ProgressStream(vcl::TStream& inner, std::function<void(std::int64_t)> report)
      : inner_(inner), report_(std::move(report)) {}

  std::int64_t Read(void* buffer, std::int64_t count) override {
    const std::int64_t done = inner_.Read(buffer, count);
    report_(inner_.Position());
    return done;
  }
  std::int64_t Write(const void* buffer, std::int64_t count) override {
    const std::int64_t done = inner_.Write(buffer, count);
    report_(inner_.Position());
    return done;
  }
  std::int64_t Seek(std::int64_t offset, vcl::TSeekOrigin origin) override {
    return inner_.Seek(offset, origin);
  }
  std::int64_t Size() override { return inner_.Size(); }

private:
  vcl::TStream& inner_;
  std::function<void(std::int64_t)> report_;
};

} // namespace qvtool
