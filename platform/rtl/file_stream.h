// vcl::TFileStream: a stream over an operating-system file, which it opens and closes.
#pragma once

#include "stream.h"

#include <cstdint>
#include <string>

namespace vcl {

// Open modes. fmCreate creates the file or empties an existing one, for reading and writing.
inline constexpr std::uint16_t fmOpenRead = 0x0000;
inline constexpr std::uint16_t fmOpenWrite = 0x0001;
inline constexpr std::uint16_t fmOpenReadWrite = 0x0002;
inline constexpr std::uint16_t fmCreate = 0xFF00;

class TFileStream : public TStream {
public:
  // Opens or creates fileName; raises EFOpenError or EFCreateError naming the file and the
  // system's reason, e.g. "Cannot open file \"x.qvv\". No such file or directory".
  TFileStream(const std::string& fileName, std::uint16_t mode);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  void SetSize(std::int64_t size) override;

  const std::string& FileName() const { return fileName_; }
  int Handle() const { return fd_; }

private:
  std::string fileName_;
  int fd_ = -1;
};

} // namespace vcl
