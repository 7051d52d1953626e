// vcl::Application: the program's event loop: processing pending messages, running until
// terminated. The loop also serves the threads' synchronised calls.
#pragma once

#include <rtl/component.h>

namespace vcl {

class TApplication : public TComponent {
public:
  TApplication();
  ~TApplication() override;

  // Makes the Qt application object when the program has none.
  void Initialize();
  // Handles every pending message (paints included) and synchronised call, then returns.
  void ProcessMessages();
  // Handles messages until Terminate is called or the last window closes.
  void Run();
  // Makes Run return.
  void Terminate();
  bool Terminated() const { return terminated_; }

private:
  bool terminated_ = false;
};

// The program's application object.
extern TApplication* const Application;

} // namespace vcl
