// A custom control that records the messages and mouse calls it receives, and paints a fill.
#pragma once

#include <gl/gdi.h>
#include <vcl/vcl.h>

#include <string>
#include <vector>

namespace vcltest {

// Records each window message, mouse call and paint it receives into log, in arrival order, then
// hands each one to the base class so the control still behaves as usual. Tests drive the control,
// then compare log with the sequence they expect. Paint fills the whole client rectangle with the
// fill colour. Mouse calls are logged as text built by the two Describe overloads, so tests can
// compare them as plain strings.
class RecordingControl : public vcl::TCustomControl {
public:
  explicit RecordingControl(vcl::TComponent* owner) : TCustomControl(owner) {
    // The control starts 40 by 30, which is why the first size message the tests expect reads
    // 40x30.
    SetBounds(10, 20, 40, 30);
  }
  // Runs while this class's overrides are still in effect, so a WM_DESTROY sent during destruction
  // is still logged here.
  ~RecordingControl() override { DestroyHandle(); }

  // Tests clear this between steps so it holds only what one step caused.
  std::vector<std::string> log;
  vcl::TColor fill = vcl::clRed;

  void Paint() override {
    log.push_back("Paint");
    Canvas()->Brush()->SetColor(fill);
    Canvas()->FillRect(ClientRect());
  }

protected:
  void WMCreate(vcl::TMessage& message) override {
    log.push_back("WM_CREATE");
    TCustomControl::WMCreate(message);
  }
  void WMDestroy(vcl::TMessage& message) override {
    log.push_back("WM_DESTROY");
    TCustomControl::WMDestroy(message);
  }
  void WMSize(vcl::TMessage& message) override {
    // The low and high halves of LParam are read as signed width and height, e.g. "WM_SIZE 70x50".
    log.push_back("WM_SIZE " + std::to_string(win::LoWordSigned(message.LParam)) + "x" +
                  std::to_string(win::HiWordSigned(message.LParam)));
    TCustomControl::WMSize(message);
  }
  void WMEraseBkgnd(vcl::TMessage& message) override {
    log.push_back("WM_ERASEBKGND");
    TCustomControl::WMEraseBkgnd(message);
  }
  void WMPaint(vcl::TMessage& message) override {
    log.push_back("WM_PAINT");
    TCustomControl::WMPaint(message);
  }
  void WMSetFocus(vcl::TMessage& message) override {
    log.push_back("WM_SETFOCUS");
    TCustomControl::WMSetFocus(message);
  }
  void WMKillFocus(vcl::TMessage& message) override {
    log.push_back("WM_KILLFOCUS");
    TCustomControl::WMKillFocus(message);
  }
  void CMMouseEnter(vcl::TMessage& message) override {
    log.push_back("CM_MOUSEENTER");
    TCustomControl::CMMouseEnter(message);
  }
  void CMMouseLeave(vcl::TMessage& message) override {
    log.push_back("CM_MOUSELEAVE");
    TCustomControl::CMMouseLeave(message);
  }
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override {
    log.push_back("MouseDown " + Describe(button, shift, x, y));
    TCustomControl::MouseDown(button, shift, x, y);
  }
  void MouseMove(vcl::TShiftState shift, int x, int y) override {
    log.push_back("MouseMove " + Describe(shift, x, y));
    TCustomControl::MouseMove(shift, x, y);
  }
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override {
    log.push_back("MouseUp " + Describe(button, shift, x, y));
    TCustomControl::MouseUp(button, shift, x, y);
  }

public:
  // "L [Shift Ctrl Alt Left Right Middle Double] 3,4"
  static std::string Describe(vcl::TShiftState shift, int x, int y) {
    // Indexed by the TShiftStateItem value cast from i, so this order must match that
    // enumeration's order.
    static const char* names[] = {"Shift", "Alt", "Ctrl", "Left", "Right", "Middle", "Double"};
    std::string text = "[";
    // The text is just "[" until a name is added, so every name but the first gets a leading
    // space: Shift and Left at 3,4 give "[Shift Left] 3,4".
    for (int i = 0; i < 7; ++i)
      if (shift.Contains(static_cast<vcl::TShiftStateItem>(i)))
        text += std::string(text.size() > 1 ? " " : "") + names[i];
    return text + "] " + std::to_string(x) + "," + std::to_string(y);
  }
  static std::string Describe(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
    static const char* names[] = {"L", "R", "M"};
    // The button's integer value indexes names, so a button of value 0 with no shift keys at 3,4
    // gives "L [] 3,4".
    return std::string(names[static_cast<int>(button)]) + " " + Describe(shift, x, y);
  }
};

// Handles pending messages and paints.
inline void processMessages() { vcl::Application->ProcessMessages(); }

} // namespace vcltest
