// The system directory from the environment or the user's home folder.
#include "system_directory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace vcl {
namespace {

std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  return {};
}

// Makes folder and its missing parents; failures show later, when the folder is used.
void makeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    mkdir(folder.substr(0, slash).c_str(), 0755);
    if (slash == std::string::npos) return;
  }
}

} // namespace

std::string SystemDirectory() {
  if (const char* dir = std::getenv("QVCOMP_SYSTEM_DIR"); dir && *dir) return dir;
  std::string home = homeFolder();
  if (home.empty()) return {};
  std::string folder = home + "/.local/lib";
  makeFolders(folder);
  return folder;
}

} // namespace vcl

namespace win {

UINT GetSystemDirectory(char* buffer, UINT size) {
  std::string folder = vcl::SystemDirectory();
  if (folder.size() + 1 > size) return folder.empty() ? 0 : static_cast<UINT>(folder.size() + 1);
  std::memcpy(buffer, folder.c_str(), folder.size() + 1);
  return static_cast<UINT>(folder.size());
}

} // namespace win
