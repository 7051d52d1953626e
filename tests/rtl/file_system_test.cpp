// The file system calls: enumeration with masks and attributes, copying with and without
// overwrite, and where the system directory is.
#include <rtl/copy_file.h>
#include <rtl/find_file.h>
#include <rtl/system_directory.h>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace vcl;
namespace fs = std::filesystem;

namespace {

// A fresh folder, removed with everything in it at the end.
struct TempDir {
  // Creates a uniquely named folder under the system temporary directory. The destructor removes
  // it with all its contents.
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "qvfsXXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() { fs::remove_all(path); }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
  fs::path path;
};

void writeFile(const std::string& path, const std::string& content) {
  // Creates any missing parent folders, so nested paths such as "to/from.bpl" can be written
  // directly.
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

std::string readFile(const std::string& path) {
  std::ostringstream content;
  content << std::ifstream(path, std::ios::binary).rdbuf();
  return content.str();
}

// Every entry FindFirst/FindNext give for path and filter, by name.
std::map<std::string, int> enumerate(const std::string& path, int attr) {
  std::map<std::string, int> entries;
  TSearchRec rec;
  // FindFirst and FindNext return 0 while an entry is found. FindClose runs even when FindFirst
  // found nothing.
  for (int found = FindFirst(path, attr, rec); found == 0; found = FindNext(rec))
    entries[rec.Name] = rec.Attr;
  FindClose(rec);
  return entries;
}

struct MaskCase {
  const char* name;
  const char* mask;
  bool matches;
};

TEST(MatchesMask, WildcardsWithoutCase) {
  // Matching ignores case. "*.*" also matches names with no dot or a leading dot. "?" stands for
  // exactly one character. "*.bpl" fails on "a.bpl.bak" because the mask has to reach the end of
  // the name.
  const MaskCase cases[] = {
      {"a.bpl", "*.*", true},
      {"noext", "*.*", true},
      {".hidden", "*.*", true},
      {"a.bpl", "*.BPL", true},
      {"a.bpl.bak", "*.bpl", false},
      {"a.bpl", "?.bpl", true},
      {"ab.bpl", "?.bpl", false},
      {"noext", "*", true},
      {"noext", "no*.*", true},
      {"a.dpl", "*.bpl", false},
      {"", "*", true},
  };
  for (const MaskCase& c : cases)
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " against " << c.mask;
}

TEST(FindFirst, GivesNamesWithTheirAttributes) {
  TempDir dir;
  writeFile(dir / "plain.bpl", "x");
  writeFile(dir / ".hidden", "x");
  fs::create_directory(dir / "folder");
  fs::create_directory(dir / ".hiddenfolder");
  mkfifo((dir / "pipe").c_str(), 0644);
  fs::create_directory_symlink(dir / "folder", dir / "folderlink");
  fs::create_symlink(dir / "plain.bpl", dir / "filelink");
  fs::create_symlink(dir / "missing", dir / "broken");

  std::map<std::string, int> all = enumerate(dir / "*.*", faAnyFile);
  // "." and ".." are compared unmasked and carry only faDirectory.
  EXPECT_EQ(all["."], faDirectory);
  EXPECT_EQ(all[".."], faDirectory);
  // The read-only bit is masked off, so these checks hold whatever that bit comes out as.
  EXPECT_EQ(all["plain.bpl"] & ~faReadOnly, faArchive);
  // A leading dot adds faHidden, for files and folders alike.
  EXPECT_EQ(all[".hidden"] & ~faReadOnly, faHidden | faArchive);
  EXPECT_EQ(all["folder"] & ~faReadOnly, faDirectory);
  EXPECT_EQ(all[".hiddenfolder"] & ~faReadOnly, faHidden | faDirectory);
  // A FIFO, which is neither a file nor a folder, reports faSysFile.
  EXPECT_EQ(all["pipe"] & ~faReadOnly, faSysFile);
  // A link reports faSymLink plus the kind of its target. The broken link, whose target is
  // missing, reports faSymLink alone.
  EXPECT_EQ(all["folderlink"] & ~faReadOnly, faSymLink | faDirectory);
  EXPECT_EQ(all["filelink"] & ~faReadOnly, faSymLink | faArchive);
  EXPECT_EQ(all["broken"], faSymLink);
  // 10 entries: the 8 created here plus "." and "..".
  EXPECT_EQ(all.size(), 10u);

  // Directories and archive files pass; hidden and system entries do not.
  std::map<std::string, int> walked = enumerate(dir / "*.*", faDirectory | faArchive);
  for (const char* name : {".", "..", "plain.bpl", "folder", "folderlink", "filelink", "broken"})
    EXPECT_TRUE(walked.count(name)) << name;
  // The pipe is a system file, so this filter drops it along with the hidden entries.
  for (const char* name : {".hidden", ".hiddenfolder", "pipe"}) EXPECT_FALSE(walked.count(name)) << name;

  // Without faDirectory only files remain.
  std::map<std::string, int> files = enumerate(dir / "*.bpl", faArchive);
  EXPECT_EQ(files.size(), 1u);
  EXPECT_TRUE(files.count("plain.bpl"));
}

TEST(FindFirst, ASocketIsASystemFile) {
  TempDir dir;
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = dir / "sock";
  // The path must fit in sun_path with room for a terminating zero. address{} zeroes the array, so
  // the copy leaves that zero in place.
  ASSERT_LT(path.size(), sizeof(address.sun_path));
  std::copy(path.begin(), path.end(), address.sun_path);
  // Binding a Unix socket creates the socket file in the folder.
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  EXPECT_EQ(enumerate(dir / "*", faAnyFile)["sock"] & ~faReadOnly, faSysFile);
  close(fd);
}

TEST(FindFirst, FailsWithoutEntriesOrFolder) {
  TempDir dir;
  TSearchRec rec;
  EXPECT_NE(FindFirst(dir / "*.bpl", faArchive, rec), 0);
  // A missing folder fails just as an empty match does. FindNext after a failed FindFirst also
  // returns nonzero.
  EXPECT_NE(FindFirst(dir / "missing/*.*", faAnyFile, rec), 0);
  EXPECT_NE(FindNext(rec), 0);
  FindClose(rec);
}

TEST(CopyFile, CopiesAndReplaces) {
  TempDir dir;
  writeFile(dir / "from.bpl", "new content");
  // Mode 0750 is checked on the copy afterwards, so CopyFile must carry over the permission bits.
  chmod((dir / "from.bpl").c_str(), 0750);
  writeFile(dir / "to/from.bpl", "old");
  ASSERT_TRUE(win::CopyFile((dir / "from.bpl").c_str(), (dir / "to/from.bpl").c_str(), win::FALSE));
  EXPECT_EQ(readFile(dir / "to/from.bpl"), "new content");
  struct stat st {};
  stat((dir / "to/from.bpl").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0750u);
  // Exactly one entry in "to" shows the target was replaced without leaving any other file beside
  // it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "to"), fs::directory_iterator()), 1);
}

TEST(CopyFile, FailIfExistsKeepsTheTarget) {
  TempDir dir;
  writeFile(dir / "from", "new");
  writeFile(dir / "to", "old");
  EXPECT_FALSE(win::CopyFile((dir / "from").c_str(), (dir / "to").c_str(), win::TRUE));
  // GetLastError reports the errno value, EEXIST here, and the old target stays untouched.
  EXPECT_EQ(win::GetLastError(), EEXIST);
  EXPECT_EQ(readFile(dir / "to"), "old");
}

struct CopyFailureCase {
  const char* name;
  const char* from;
  const char* to;
  int error;
};

TEST(CopyFile, FailuresSayWhyAndLeaveNothingBehind) {
  const CopyFailureCase cases[] = {
      {"missing source", "missing", "out/x", ENOENT},
      {"source is a folder", "folder", "out/x", EISDIR},
      {"target folder missing", "from", "nowhere/x", ENOENT},
      {"target folder is a file", "from", "from/x", ENOTDIR},
  };
  for (const CopyFailureCase& c : cases) {
    // Each case starts in a fresh folder, so one case's leftovers cannot affect the next.
    TempDir dir;
    writeFile(dir / "from", "content");
    fs::create_directories(dir / "folder");
    fs::create_directories(dir / "out");
    EXPECT_FALSE(win::CopyFile((dir / c.from).c_str(), (dir / c.to).c_str(), win::FALSE)) << c.name;
    EXPECT_EQ(win::GetLastError(), c.error) << c.name;
    EXPECT_FALSE(SysErrorMessage(c.error).empty());
    // "out" must stay empty, so a failed copy creates no partial file.
    EXPECT_TRUE(fs::is_empty(dir / "out")) << c.name;
  }
}

// Sets an environment variable for a scope, restoring it after.
struct ScopedEnv {
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Remembers whether the variable existed and its old value, so the destructor can restore it
    // or unset it again.
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(SystemDirectory, TheVariableOrTheUsersLibraryFolder) {
  TempDir dir;
  {
    // The variable's value is returned as is, and that folder is not created.
    ScopedEnv system("QVCOMP_SYSTEM_DIR", (dir / "system").c_str());
    EXPECT_EQ(SystemDirectory(), dir / "system");
    EXPECT_FALSE(fs::exists(dir / "system"));
  }
  ScopedEnv system("QVCOMP_SYSTEM_DIR", nullptr);
  ScopedEnv home("HOME", dir.path.c_str());
  // Without the variable, the result is HOME plus ".local/lib", and that folder is created.
  EXPECT_EQ(SystemDirectory(), dir / ".local/lib");
  EXPECT_TRUE(fs::is_directory(dir / ".local/lib"));

  char buffer[260];
  // The result is copied into buffer, and the returned length does not count the terminating zero.
  win::UINT length = win::GetSystemDirectory(buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, length), dir / ".local/lib");
  char small[4] = "abc";
  // A buffer too small for the path is left untouched. The return value is the size needed
  // including the terminator, which is length + 1.
  EXPECT_EQ(win::GetSystemDirectory(small, sizeof small), length + 1);
  EXPECT_STREQ(small, "abc");
}

} // namespace
