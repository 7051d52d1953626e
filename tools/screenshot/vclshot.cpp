// vclshot: puts a small form on the screen (an OpenGL control clearing to blue, a painted
// control cut by a window region, a collapsible panel with its shadow), waits until the window system has shown it, then saves the
// screen's pixels of the form and the widgets' own rendering of it, and reports how many
// pixels differ. Run it under a real X server (tools/screenshot/screenshot.sh does so).
//
//   vclshot SCREEN.png WIDGETS.png
#include <qv3d/qv3d.h>
#include <qvpan/qvpan.h>
#include <vcl/vcl.h>

#include <GL/gl.h>

#include <QApplication>
#include <QScreen>
#include <QWindow>

#include <cstdio>

namespace {

// Clears its window to its colour with OpenGL.
class ClearView : public qv3d::TQv3DBase {
public:
  using TQv3DBase::TQv3DBase;
  void Paint() override {
    if (!RenderingContext) return;
    win::wglMakeCurrent(Canvas()->Handle(), RenderingContext);
    glViewport(0, 0, ClientWidth(), ClientHeight());
    vcl::TColor rgb = vcl::ColorToRGB(Color());
    glClearColor((rgb & 0xFF) / 255.0f, (rgb >> 8 & 0xFF) / 255.0f, (rgb >> 16 & 0xFF) / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    win::SwapBuffers(Canvas()->Handle());
    win::ValidateRect(Handle(), nullptr);
  }
};

// A framed red patch.
class Patch : public vcl::TCustomControl {
public:
  using TCustomControl::TCustomControl;
  void Paint() override {
    Canvas()->Brush()->SetColor(vcl::clRed);
    Canvas()->Pen()->SetColor(vcl::clBlack);
    Canvas()->Rectangle(ClientRect());
  }
};

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vclshot SCREEN.png WIDGETS.png\n");
    return 2;
  }
  QApplication application(argc, argv);
  vcl::TForm form(nullptr);
  form.SetCaption("vclshot");
  form.SetBounds(0, 0, 400, 140);
  ClearView view(nullptr);
  view.SetBounds(10, 10, 105, 105);
  view.SetColor(vcl::clBlue);
  view.SetParent(&form);
  Patch patch(nullptr);
  patch.SetBounds(130, 10, 90, 90);
  patch.SetParent(&form);
  qvpan::TQvPanel panel(nullptr);
  panel.SetBounds(235, 10, 155, 120);
  panel.SetCaption("Panel");
  panel.SetParent(&form);
  form.Show();
  win::POINT outline[] = {{0, 0}, {70, 0}, {70, 20}, {90, 20}, {90, 90}, {20, 90}, {20, 70}, {0, 70}};
  win::SetWindowRgn(patch.Handle(), win::CreatePolygonRgn(outline, 8, win::ALTERNATE), win::TRUE);

  QWidget* window = form.Handle();
  while (!window->windowHandle() || !window->windowHandle()->isExposed())
    vcl::Application->ProcessMessages();
  view.Repaint();
  vcl::Application->ProcessMessages();

  QImage widgets = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QImage screen = window->screen()
                      ->grabWindow(window->winId(), 0, 0, widgets.width(), widgets.height())
                      .toImage()
                      .convertToFormat(QImage::Format_RGB32);
  screen.save(QString::fromLocal8Bit(argv[1]));
  widgets.save(QString::fromLocal8Bit(argv[2]));
  if (screen.size() != widgets.size()) {
    std::printf("sizes differ: screen %dx%d, widgets %dx%d\n", screen.width(), screen.height(),
                widgets.width(), widgets.height());
    return 1;
  }
  long differing = 0;
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x)
      differing += (screen.pixel(x, y) & 0xFFFFFF) != (widgets.pixel(x, y) & 0xFFFFFF);
  std::printf("%ld of %lld pixels differ\n", differing,
              static_cast<long long>(screen.width()) * screen.height());
  return differing == 0 ? 0 : 1;
}
