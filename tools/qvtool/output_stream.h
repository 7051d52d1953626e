// A buffered write-only stream over a file descriptor whose errors name the file and say what
// the system answered, so that a full disk reads as a full disk.
#pragma once

#include <rtl/stream.h>

#include <string>
#include <vector>

namespace qvtool {

// The system's reason for errno code, in the words qvtool uses in its messages.
std::string SystemReason(int code);

class OutputStream : public vcl::TStream {
public:
  // Writes to fd (owned, closed by the destructor); name is what messages call the file.
  OutputStream(int fd, std::string name);
  ~OutputStream() override;
  OutputStream(const OutputStream&) = delete;
  OutputStream& operator=(const OutputStream&) = delete;

  // Nothing can be read back; returns 0.
  std::int64_t Read(void* buffer, std::int64_t count) override;
  // Takes every byte or raises EWriteError with the reason.
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, vcl::TSeekOrigin origin) override;
  // Writes out what is buffered; raises EWriteError with the reason.
  void Flush();
  int Descriptor() const { return fd_; }
  // Bytes taken so far.
  std::int64_t Written() const { return written_; }

private:
  void WriteOut(const unsigned char* bytes, std::int64_t count);

  int fd_;
  std::string name_;
  std::vector<unsigned char> buffer_;
  std::int64_t written_ = 0;
};

} // namespace qvtool
