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

namespace {

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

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
