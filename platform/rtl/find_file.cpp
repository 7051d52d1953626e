// Directory enumeration over opendir/readdir, in the order the file system gives the entries.
#include "find_file.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

namespace vcl {

// Shared by every copy of the TSearchRec that holds it; the destructor closes the directory, so
// FindClose or the last copy going away ends the readdir stream.
struct TFindState {
  DIR* dir = nullptr;
  std::string folder;
  std::string mask;
  int excluded = 0;
  ~TFindState() {
    if (dir) closedir(dir);
  }
};

namespace {

bool isDotEntry(const std::string& name) { return name == "." || name == ".."; }

int typeAttributes(mode_t mode) {
  if (S_ISDIR(mode)) return faDirectory;
  if (S_ISREG(mode)) return faArchive;
  return faSysFile;
}

// The attributes of the entry name in folder; links are examined, not followed, first.
int entryAttributes(const std::string& folder, const std::string& name, std::int64_t& size) {
  std::string path = folder;
  path.append(1, '/').append(name);
  int attr = 0;
  // readdir never yields an empty name, so name[0] is safe. The hidden mark is set before lstat,
  // so it survives even when the entry cannot be examined.
  if (name[0] == '.' && !isDotEntry(name)) attr |= faHidden;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return attr;
  if (S_ISLNK(st.st_mode)) {
    attr |= faSymLink;
    // A broken link fails stat and keeps only faSymLink (and any hidden mark), with no type bits
    // and the caller's size left at 0.
    if (stat(path.c_str(), &st) != 0) return attr;
  }
  attr |= typeAttributes(st.st_mode);
  if (access(path.c_str(), W_OK) != 0) attr |= faReadOnly;
  size = S_ISREG(st.st_mode) ? st.st_size : 0;
  return attr;
}

// Recursive: a '*' tries every remaining suffix of name, the empty one included. For example,
// "a*c" against "abc" tries "bc" (fails), then "c" (matches).
bool matchFrom(const char* name, const char* mask) {
  for (; *mask; ++mask, ++name) {
    if (*mask == '*') {
      for (const char* rest = name;; ++rest) {
        if (matchFrom(rest, mask + 1)) return true;
        if (!*rest) return false;
      }
    }
    if (!*name) return false;
    if (*mask != '?' && std::tolower(static_cast<unsigned char>(*mask)) !=
                            std::tolower(static_cast<unsigned char>(*name)))
      return false;
  }
  return !*name;
}

// Reads entries until one passes mask and filter.
int findMatching(TSearchRec& rec) {
  TFindState& state = *rec.FindHandle;
  // readdir returns null at the end without touching errno, so clearing it first tells a read
  // error apart from an exhausted directory (ENOENT).
  errno = 0;
  while (dirent* entry = readdir(state.dir)) {
    std::string name = entry->d_name;
    if (!MatchesMask(name, state.mask)) continue;
    std::int64_t size = 0;
    int attr = entryAttributes(state.folder, name, size);
    if (attr & state.excluded) continue;
    rec.Name = std::move(name);
    rec.Attr = attr;
    rec.Size = size;
    return 0;
  }
  return errno ? errno : ENOENT;
}

} // namespace

bool MatchesMask(const std::string& name, const std::string& mask) {
  if (matchFrom(name.c_str(), mask.c_str())) return true;
  // For "*.*" and "README", the plain match fails. The mask ends in ".*" and the name has no dot,
  // so "*" is tried and matches.
  bool dotStar = mask.size() >= 2 && mask.compare(mask.size() - 2, 2, ".*") == 0;
  return dotStar && name.find('.') == std::string::npos &&
         matchFrom(name.c_str(), mask.substr(0, mask.size() - 2).c_str());
}

int FindFirst(const std::string& path, int attr, TSearchRec& rec) {
  FindClose(rec);
  auto state = std::make_shared<TFindState>();
  std::size_t slash = path.rfind('/');
  state->folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash ? slash : 1);
  state->mask = slash == std::string::npos ? path : path.substr(slash + 1);
  // With attr = faDirectory, excluded is faHidden|faSysFile|faVolumeID. Read-only, archive and
  // link marks are never excluded.
  state->excluded = ~attr & (faHidden | faSysFile | faVolumeID | faDirectory);
  state->dir = opendir(state->folder.c_str());
  if (!state->dir) return errno;
  rec.FindHandle = std::move(state);
  int result = findMatching(rec);
  // Releasing the state on failure makes a later FindNext return EBADF instead of reading a
  // finished directory.
  if (result != 0) FindClose(rec);
  return result;
}

int FindNext(TSearchRec& rec) {
  if (!rec.FindHandle) return EBADF;
  return findMatching(rec);
}

void FindClose(TSearchRec& rec) { rec.FindHandle.reset(); }

} // namespace vcl
