// The copy through a temporary file beside the target.
#include "copy_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace win {
namespace {

// Closes a descriptor, keeping errno as it was.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    // close may change errno, and restoring it keeps the failing call's reason for GetLastError.
    int saved = errno;
    if (fd >= 0) close(fd);
    errno = saved;
  }
};

// Copies from the current offsets until read reports end of file. A short write resumes where it
// stopped, and EINTR repeats the same call, so false means a real read or write error with errno
// set.
bool copyContents(int from, int to) {
  std::vector<char> buffer(1 << 16);
  for (;;) {
    ssize_t got = read(from, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    for (ssize_t done = 0; done < got;) {
      ssize_t put = write(to, buffer.data() + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) return false;
      done += put;
    }
  }
}

// A name for the temporary copy in newName's folder: hidden, and unique to this process.
std::string temporaryName(const std::string& newName) {
  std::size_t slash = newName.rfind('/');
  std::string folder = slash == std::string::npos ? "" : newName.substr(0, slash + 1);
  std::string file = slash == std::string::npos ? newName : newName.substr(slash + 1);
  // For "dir/a.txt" in process 42 this gives "dir/.a.txt.42.tmp"; a bare "a.txt" gives
  // ".a.txt.42.tmp" in the working folder.
  return folder + "." + file + "." + std::to_string(getpid()) + ".tmp";
}

} // namespace

BOOL CopyFile(const char* existingName, const char* newName, BOOL failIfExists) {
  Descriptor from{open(existingName, O_RDONLY | O_CLOEXEC)};
  struct stat st {};
  if (from.fd < 0 || fstat(from.fd, &st) != 0) return FALSE;
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return FALSE;
  }
  if (failIfExists && access(newName, F_OK) == 0) {
    errno = EEXIST;
    return FALSE;
  }
  std::string temporary = temporaryName(newName);
  bool copied;
  {
    // Mode 0600 keeps the partial copy private; fchmod then gives it the source's permission bits,
    // and fsync stores the data before rename exposes it.
    Descriptor to{open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)};
    if (to.fd < 0) return FALSE;
    copied = copyContents(from.fd, to.fd) && fchmod(to.fd, st.st_mode & 07777) == 0 &&
             fsync(to.fd) == 0;
  }
  // The temporary is already closed here; errno is kept across unlink so the copy's failure is
  // reported, not the cleanup's.
  if (copied && rename(temporary.c_str(), newName) == 0) return TRUE;
  int saved = errno;
  unlink(temporary.c_str());
  errno = saved;
  return FALSE;
}

int GetLastError() { return errno; }

} // namespace win

namespace vcl {

std::string SysErrorMessage(int code) { return std::strerror(code); }

} // namespace vcl
