// setupshot: shows the setup program's dialog, walks it through its three pages with its own
// Next buttons, and saves what the screen shows of each page, window frame included. Run it
// under a real X server (tools/screenshot/screenshot.sh does so).
//
//   setupshot OUT_DIR
#include <umain.h>

#include <QApplication>
#include <QScreen>
#include <QWindow>

#include <cstdio>
#include <string>

namespace {

void settle() {
  for (int i = 0; i < 20; ++i) vcl::Application->ProcessMessages();
}

// The window with its frame, as the screen shows it.
bool saveScreen(QWidget* window, const std::string& file) {
  settle();
  QRect frame = window->frameGeometry();
  QImage shot = window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
  std::printf("%s: %dx%d\n", file.c_str(), shot.width(), shot.height());
  return shot.save(QString::fromStdString(file));
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: setupshot OUT_DIR\n");
    return 2;
  }
  std::string out = argv[1];
  QApplication application(argc, argv);
  TForm1 form(nullptr);
  form.Show();
  QWidget* window = form.Handle();
  while (!window->windowHandle() || !window->windowHandle()->isExposed())
    vcl::Application->ProcessMessages();
  bool saved = saveScreen(window, out + "/setup-page1.png");
  form.Button3->Click();
  saved = saveScreen(window, out + "/setup-page2.png") && saved;
  form.Button11->Click();
  saved = saveScreen(window, out + "/setup-page3.png") && saved;
  return saved ? 0 : 1;
}
