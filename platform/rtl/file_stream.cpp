// TFileStream: a stream over a POSIX file descriptor that it opens, owns and closes. Transfers
// are retried over interruptions and partial transfers, so a short count means end or error.
#include "file_stream.h"

#include "exceptions.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vcl {

static_assert(sizeof(off_t) == 8, "files beyond 2 GiB need 64-bit offsets");

namespace {

std::string SystemReason(int error) {
  return std::system_category().message(error);
}

bool IsCreateMode(std::uint16_t mode) {
  return (mode & fmCreate) == fmCreate;
}

// The open(2) flags for a framework open mode, or -1 when the access bits name no mode.
int OpenFlags(std::uint16_t mode) {
  if (IsCreateMode(mode)) return O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC;
  switch (mode & 3) {
  case fmOpenRead: return O_RDONLY | O_CLOEXEC;
  case fmOpenWrite: return O_WRONLY | O_CLOEXEC;
  case fmOpenReadWrite: return O_RDWR | O_CLOEXEC;
  default: return -1;
  }
}

// Opens fileName; returns the descriptor, or -1 with errno set. A directory opens fine for
// reading but fails on the first read, so it is refused here already.
int OpenFile(const std::string& fileName, std::uint16_t mode) {
  const int flags = OpenFlags(mode);
  if (flags < 0) {
    errno = EINVAL;
    return -1;
  }
  const int fd = ::open(fileName.c_str(), flags, 0666);
  if (fd < 0) return -1;
  struct stat info;
  int error = 0;
  if (::fstat(fd, &info) != 0) error = errno;
  else if (S_ISDIR(info.st_mode)) error = EISDIR;
  if (error != 0) {
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// A single read(2) or write(2) may not be asked for more than this.
std::size_t TransferChunk(std::int64_t remaining) {
  return static_cast<std::size_t>(std::min<std::int64_t>(remaining, SSIZE_MAX));
}

int SeekWhence(TSeekOrigin origin) {
  switch (origin) {
  case soBeginning: return SEEK_SET;
  case soCurrent: return SEEK_CUR;
  case soEnd: return SEEK_END;
  }
  return SEEK_SET;
}

} // namespace

TFileStream::TFileStream(const std::string& fileName, std::uint16_t mode)
    : fileName_(fileName), fd_(OpenFile(fileName, mode)) {
  if (fd_ >= 0) return;
  const std::string reason = SystemReason(errno);
  if (IsCreateMode(mode)) throw EFCreateError("Cannot create file \"" + fileName + "\". " + reason);
  throw EFOpenError("Cannot open file \"" + fileName + "\". " + reason);
}

TFileStream::~TFileStream() {
  ::close(fd_);
}

std::int64_t TFileStream::Read(void* buffer, std::int64_t count) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(fd_, bytes + done, TransferChunk(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count) {
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  std::int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd_, bytes + done, TransferChunk(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  const off_t position = ::lseek(fd_, offset, SeekWhence(origin));
  if (position < 0)
    throw EStreamError("Cannot seek in file \"" + fileName_ + "\". " + SystemReason(errno));
  return position;
}

void TFileStream::SetSize(std::int64_t size) {
  const std::int64_t position = Position();
  if (::ftruncate(fd_, size) != 0)
    throw EStreamError("Cannot resize file \"" + fileName_ + "\". " + SystemReason(errno));
  if (position > size) Seek(size, soBeginning);
}

} // namespace vcl
