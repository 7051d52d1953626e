// qvdemo: the program `make run` starts, a small scene viewer (viewer_form.h). "qvdemo FILE"
// opens a QVV or 3DS file; without one it shows sample spheres. With a display the form
// opens; without one it is drawn offscreen into demo.png in the build folder.
#include "viewer_form.h"

#include <vcl/vcl.h>
#include <vcl/window.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// Qt wants a private runtime folder and warns when none is named (as in a plain root shell):
// the one it would fall back to is made and named, so the demo starts without that noise.
void NameRuntimeFolder() {
  if (std::getenv("XDG_RUNTIME_DIR")) return;
  const std::string folder = "/tmp/runtime-" + std::to_string(::getuid());
  struct stat info;
  if (::mkdir(folder.c_str(), 0700) != 0 &&
      (::stat(folder.c_str(), &info) != 0 || info.st_uid != ::getuid() ||
       (info.st_mode & 0777) != 0700))
    return;
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

// Draws the form into build/demo.png; the exit code.
int SavePicture(TViewerForm& form) {
  const QString path =
      QDir(QCoreApplication::applicationDirPath() + "/..").absoluteFilePath("demo.png");
  if (!form.Handle()->grab().toImage().save(path)) {
    std::fprintf(stderr, "qvdemo: cannot write %s\n", qPrintable(path));
    return 1;
  }
  std::printf("qvdemo: no display, drew the viewer into %s\n", qPrintable(path));
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))) {
    std::fprintf(argc > 2 ? stderr : stdout, "usage: qvdemo [FILE.qvv|FILE.3ds]\n");
    return argc > 2 ? 2 : 0;
  }
  if (!HasDisplay()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  NameRuntimeFolder();
  vcl::Application->Initialize();
  TViewerForm viewer(nullptr);
  viewer.Show();
  // Other pieces of the demo add their controls to the viewer here.
  bool opened = true;
  if (argc == 2)
    opened = viewer.OpenFile(argv[1]);
  else
    viewer.OpenSample();
  vcl::Application->ProcessMessages();
  if (HasDisplay()) {
    vcl::Application->Run();
    return 0;
  }
  const int saved = SavePicture(viewer);
  return opened ? saved : 1;
}
