// What the setup tests share: a temporary folder tree, and a recorder of what the progress
// line shows while the event loop runs.
#pragma once

#include <umain.h>

#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace setuptest {

// A fresh folder, removed with everything in it at the end.
struct TempDir {
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvsetupXXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code error;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path, error);
  }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
  std::filesystem::path path;
};

inline void writeFile(const std::string& path, const std::string& content = "package") {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

inline std::string readFile(const std::string& path) {
  std::ostringstream content;
  content << std::ifstream(path, std::ios::binary).rdbuf();
  return content.str();
}

// Notes the progress line's text, then each new text whenever the event loop runs (the walk
// lets it run after every file it shows).
class ProgressRecorder {
public:
  explicit ProgressRecorder(TForm1& form) : shown{form.Label4->Caption()} {
    QObject::connect(&timer_, &QTimer::timeout, [this, &form] {
      const std::string& text = form.Label4->Caption();
      if (shown.empty() || shown.back() != text) shown.push_back(text);
    });
    timer_.start(0);
  }
  std::vector<std::string> shown;

private:
  QTimer timer_;
};

} // namespace setuptest
