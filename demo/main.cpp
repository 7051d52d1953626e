// qvdemo: the program `make run` starts, a small scene viewer (viewer_form.h) with the other
// components around it: the mouse modes and the figure's strip on folding panels, a human
// figure view beside the two views, turning 3-D titles and a crawl under them, and a
// wallpaper between them. "qvdemo FILE" opens a QVV or 3DS file; without one it shows sample
// spheres. With a display the form opens; without one it is drawn offscreen into demo.png in
// the build folder.
#include "figure_bar.h"
#include "panel_strips.h"
#include "text_show.h"
#include "viewer_form.h"
#include "wallpaper_tile.h"

#include <vcl/vcl.h>
#include <vcl/window.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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

constexpr int FigureWidth = 300;
constexpr int TextHeight = 150;

// The pieces around the viewer's views, owned here and freed before the viewer.
struct TDemoPieces {
  explicit TDemoPieces(TViewerForm& viewer, const std::string& folder);

  qvwallp::TQvWallPaper wallpaper;
  vcl::TCustomPanel figureHost;
  qvman3d::TQv3DManView figure;
  TFigureBar figureBar;
  vcl::TCustomPanel textHost;
  std::unique_ptr<TTextShow> texts;
};

TDemoPieces::TDemoPieces(TViewerForm& viewer, const std::string& folder)
    : wallpaper(nullptr), figureHost(nullptr), figure(nullptr),
      figureBar(nullptr, figure, folder + "/figure.qvm"), textHost(nullptr) {
  qvpan::TQvPanel* modePanel = AddStripPanel(viewer, "Mouse mode");
  viewer.ModeBar().SetParent(modePanel);
  viewer.ModeBar().SetAlign(vcl::alClient);
  qvpan::TQvPanel* figurePanel = AddStripPanel(viewer, "Human figure");
  figureBar.SetParent(figurePanel);
  figureBar.SetAlign(vcl::alClient);
  figurePanel->ImSetOpen(false);

  vcl::TCustomControl& area = viewer.ViewsArea();
  PlaceWallPaper(wallpaper, area, MakeWallpaperTile().get());
  figureHost.SetBevelOuter(vcl::bvNone);
  figureHost.SetBounds(0, 0, FigureWidth, area.Height());
  figureHost.SetAlign(vcl::alRight);
  figureHost.SetParent(&area);
  figure.SetParent(&figureHost);
  figure.SetAlign(vcl::alClient);
  textHost.SetBevelOuter(vcl::bvNone);
  textHost.SetBounds(0, 0, area.Width(), TextHeight);
  textHost.SetAlign(vcl::alBottom);
  textHost.SetParent(&area);
  texts = std::make_unique<TTextShow>(textHost, 0, 0, area.Width() / 2, TextHeight);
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
  viewer.SetBounds(0, 0, 1100, 720);
  const std::string folder =
      QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath().toStdString();
  TDemoPieces pieces(viewer, folder);
  viewer.Show();
  PrepareFigureView(pieces.figure, folder);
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
