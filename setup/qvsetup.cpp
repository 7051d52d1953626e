// qvsetup: installs the component packages. The program makes its form the main window and
// runs the event loop until the form is closed.
#include "umain.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Qvcomp Setup");
  vcl::Application->Initialize();
  auto form = std::make_unique<TForm1>(nullptr);
  Form1 = form.get();
  Form1->Show();
  vcl::Application->Run();
  Form1 = nullptr;
  return 0;
}
