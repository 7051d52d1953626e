// Output files written whole: the temporary file, following links, and putting the bytes in
// place by renaming or by copying.
#include "output_file.h"

#include <rtl/exceptions.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace qvtool {

namespace fs = std::filesystem;

namespace {

constexpr int kMostLinkHops = 40;  // as the kernel allows when it follows links itself

[[noreturn]] void CannotCreate(const std::string& path, const std::string& reason) {
  throw vcl::EFCreateError("cannot create " + path + ": " + reason);
}

// The file path stands for once every symbolic link in its last part is followed; a link to
// a missing file leads to that missing file, which is then created.
std::string FollowLinks(const std::string& path) {
  fs::path at = path;
  for (int hop = 0; hop < kMostLinkHops; ++hop) {
    struct stat info;
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at.string();
    const fs::path link = fs::read_symlink(at);
    at = link.is_absolute() ? link : at.parent_path() / link;
  }
  CannotCreate(path, "too many symbolic links in a row");
}

struct ClosedAtEnd {
  int fd;
  ~ClosedAtEnd() { ::close(fd); }
};

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A file in the folder of target, hidden and named after it; its name goes to name.
int NamedTemporary(const std::string& path, const std::string& target, std::string& name) {
  const fs::path at = target;
  const fs::path folder = at.has_parent_path() ? at.parent_path() : fs::path(".");
  name = (folder / ("." + at.filename().string() + ".qvtool-XXXXXX")).string();
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    const int error = errno;
    name.clear();
    CannotCreate(path, SystemReason(error));
  }
  return fd;
}

// A file with no name in the temporary folder, gone when closed.
int UnnamedTemporary(const std::string& path) {
  const char* folder = std::getenv("TMPDIR");
  const std::string dir = folder && *folder ? folder : "/tmp";
  int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) {
    std::string name = dir + "/qvtool-XXXXXX";
    fd = ::mkstemp(name.data());
    if (fd >= 0) ::unlink(name.c_str());
  }
  if (fd < 0) CannotCreate(path, "no temporary file in " + dir + ": " + SystemReason(errno));
  return fd;
}

} // namespace

OutputFile::OutputFile(const std::string& path) : path_(path) {
  if (path == "-") {
    placement_ = Placement::StandardOutput;
    stream_ = std::make_unique<OutputStream>(UnnamedTemporary("standard output"),
                                             "standard output");
    return;
  }
  target_ = FollowLinks(path);
  struct stat info;
  if (::stat(target_.c_str(), &info) != 0) {
    if (errno != ENOENT) CannotCreate(path, SystemReason(errno));
    placement_ = Placement::Rename;
    mode_ = NewFileMode();
  } else if (S_ISDIR(info.st_mode)) {
    CannotCreate(path, SystemReason(EISDIR));
  } else if (::access(target_.c_str(), W_OK) != 0) {
    CannotCreate(path, SystemReason(errno));
  } else if (S_ISREG(info.st_mode)) {
    // Renaming would part a file from its other names.
    placement_ = info.st_nlink > 1 ? Placement::CopyInto : Placement::Rename;
    mode_ = info.st_mode & 07777;
  } else {
    placement_ = Placement::CopyInto;
    stream_ = std::make_unique<OutputStream>(UnnamedTemporary(path), path);
    return;
  }
  stream_ = std::make_unique<OutputStream>(NamedTemporary(path, target_, temporary_), path);
}

OutputFile::~OutputFile() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void OutputFile::Commit() {
  stream_->Flush();
  const int fd = stream_->Descriptor();
  switch (placement_) {
  case Placement::Rename:
    if (::fchmod(fd, mode_) != 0 || ::fsync(fd) != 0)
      throw vcl::EWriteError("cannot write " + path_ + ": " + SystemReason(errno));
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
      throw vcl::EWriteError("cannot replace " + path_ + ": " + SystemReason(errno));
    temporary_.clear();
    break;
  case Placement::CopyInto: {
    struct stat info;
    const bool regular = ::stat(target_.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    const int out = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | (regular ? O_TRUNC : 0));
    if (out < 0) throw vcl::EWriteError("cannot write " + path_ + ": " + SystemReason(errno));
    const ClosedAtEnd closer{out};
    CopyTo(out);
    break;
  }
  case Placement::StandardOutput:
    CopyTo(STDOUT_FILENO);
    break;
  }
}

void OutputFile::CopyTo(int out) {
  const int in = stream_->Descriptor();
  char buffer[1 << 16];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(in, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw vcl::EWriteError("cannot write " + path_ + ": " + SystemReason(errno));
    if (n == 0) return;
    at += n;
    for (ssize_t done = 0; done < n;) {
      const ssize_t m = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
      if (m < 0 && errno == EINTR) continue;
      if (m <= 0)
        throw vcl::EWriteError("cannot write " + path_ + ": " + SystemReason(m < 0 ? errno : ENOSPC));
      done += m;
    }
  }
}

} // namespace qvtool
