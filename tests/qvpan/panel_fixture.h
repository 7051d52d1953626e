// A shown form with a collapsible panel on it, and a panel that exposes its state and logs
// the heights it passes through.
#pragma once

#include <qvpan/qvpan.h>
#include <vcl/vcl.h>

#include <QImage>

#include <string>
#include <vector>

namespace qvpantest {

class ProbePanel : public qvpan::TQvPanel {
public:
  explicit ProbePanel(vcl::TComponent* owner) : TQvPanel(owner) {}
  using TQvPanel::Busy;
  using TQvPanel::ButtonDown;
  using TQvPanel::ButtonRect;
  using TQvPanel::CaptionHeight;
  using TQvPanel::CaptionRect;
  using TQvPanel::OpenHeight;

  // Every height the window took, in order.
  std::vector<int> heights;

protected:
  void WMSize(vcl::TMessage& message) override {
    heights.push_back(win::HiWordSigned(message.LParam));
    TQvPanel::WMSize(message);
  }
};

inline void processMessages() { vcl::Application->ProcessMessages(); }

inline vcl::TColor colourOf(QRgb pixel) {
  return vcl::RGBColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// A 320 x 260 form in teal with a 160 x 120 panel at (20, 30), shown.
struct PanelOnForm {
  PanelOnForm() : form(nullptr), panel(new ProbePanel(&form)) {
    form.SetBounds(0, 0, 320, 260);
    form.SetColor(vcl::clTeal);
    panel->SetBounds(20, 30, 160, 120);
    panel->SetCaption("Panel");
    panel->SetParent(&form);
    form.Show();
    processMessages();
    panel->heights.clear();
  }
  ~PanelOnForm() { form.DestroyHandle(); }
  // What the panel's window holds, pixel for pixel, whatever its region.
  vcl::TColor panelPixel(int x, int y) { return colourOf(panel->Handle()->Image().pixel(x, y)); }
  // What the form shows at a point of the panel, region applied.
  vcl::TColor shownAt(int x, int y) {
    QImage image = form.Handle()->grab().toImage();
    return colourOf(image.pixel(panel->Left() + x, panel->Top() + y));
  }
  // Paints now whatever is pending.
  void repaint() {
    panel->Invalidate();
    processMessages();
  }

  vcl::TForm form;
  ProbePanel* panel;
};

} // namespace qvpantest
