// How the panel draws itself: bevel frame, body, caption bar and button, the drop shadow, and
// the two pictures the fold animation slides.
#include "panel.h"

#include <vcl/draw_text.h>
#include <vcl/frame3d.h>
#include <vcl/frame_control.h>

#include <cmath>

namespace qvpan {
namespace {

// The frame control drawn for each button type, open and closed.
struct ButtonLook {
  win::UINT type;
  win::UINT stateOpen;
  win::UINT stateClosed;
};

// Indexed by FButtonType's ordinal, so the rows must stay in the order of the ButtonType names
// published for the panel. Each row gives the frame-control class, then the state drawn while the
// panel is open, then the state drawn while it is closed.
constexpr ButtonLook kButtonLooks[] = {
    /* qvbArrowDownRight */ {win::DFC_SCROLL, win::DFCS_SCROLLRIGHT, win::DFCS_SCROLLDOWN},
    /* qvbArrowDownUp    */ {win::DFC_SCROLL, win::DFCS_SCROLLUP, win::DFCS_SCROLLDOWN},
    /* qvbCheck          */ {win::DFC_BUTTON, win::DFCS_BUTTONCHECK | win::DFCS_CHECKED, win::DFCS_BUTTONCHECK},
    /* qvbPush           */ {win::DFC_BUTTON, win::DFCS_BUTTONPUSH | win::DFCS_CHECKED, win::DFCS_BUTTONPUSH},
    /* qvbRadio          */ {win::DFC_BUTTON, win::DFCS_BUTTONRADIO | win::DFCS_CHECKED, win::DFCS_BUTTONRADIO},
    /* qvbClose          */ {win::DFC_CAPTION, win::DFCS_CAPTIONCLOSE, win::DFCS_CAPTIONRESTORE},
    /* qvbHelp           */ {win::DFC_CAPTION, win::DFCS_CAPTIONCLOSE, win::DFCS_CAPTIONHELP},
    /* qvbMinMax         */ {win::DFC_CAPTION, win::DFCS_CAPTIONMIN, win::DFCS_CAPTIONMAX},
};

// The caption text's horizontal placement for each alignment.
constexpr win::UINT kAlignmentFlags[] = {win::DT_LEFT, win::DT_RIGHT, win::DT_CENTER};

// A frame of the bevel's colours, when there is a bevel.
void bevelFrame(vcl::TCanvas* canvas, vcl::TRect& rect, vcl::TPanelBevel bevel, int width) {
  // With bvNone no colours are looked up, no frame is drawn and rect is left untouched.
  if (bevel == vcl::bvNone) return;
  vcl::TColor top, bottom;
  vcl::BevelColors(bevel, top, bottom);
  vcl::Frame3D(canvas, rect, top, bottom, width);
}

// Grey level of line i of a smooth shadow e lines wide: 50 next to the body, lighter outward.
vcl::TColor shadowGrey(int i, int e) {
  // 142/e is the step between lines, and i stays below e, so g stays under 192. For ShadowSize 8,
  // e is 9 and the greys run 50, 65, 81, … up to 50 + trunc(15.78 * 8) = 176.
  const int g = 50 + static_cast<int>(std::trunc((142.0 / e) * i));
  return vcl::RGBColor(static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(g),
                       static_cast<std::uint8_t>(g));
}

void fillBlack(vcl::TCanvas* canvas, const vcl::TRect& rect) {
  canvas->Brush()->SetStyle(vcl::bsSolid);
  canvas->Brush()->SetColor(vcl::clBlack);
  canvas->FillRect(rect);
}

} // namespace

// Children shown by code on a folded panel are hidden again here, remembering them.
void TQvPanel::Paint() {
  if (Busy) return;
  // Only a folded panel outside design time is checked. The first visible child found triggers
  // RestControls and then HideControls once, for all children, and the loop stops there.
  if (!FOpen && !ComponentState().Contains(vcl::csDesigning)) {
    for (int i = 0; i < ControlCount(); ++i) {
      if (!Controls(i)->Visible()) continue;
      RestControls();
      HideControls();
      break;
    }
  }
  // A realign requested earlier is done here, once, through the parent. The flag is cleared even
  // when there is no parent.
  if (RealignPending) {
    if (Parent()) Parent()->Realign();
    RealignPending = false;
  }
  Draw(Canvas(), Width(), Height());
}

void TQvPanel::Draw(vcl::TCanvas* canvas, int w, int h) {
  // The shadow takes s pixels on the right and bottom, so the panel proper is (0, 0, w - s, h -
  // s). With w = 200, h = 150 and s = 8 that is 192 x 142.
  const int s = FShadowSize;
  vcl::TRect r = vcl::Rect(0, 0, w - s, h - s);
  // r goes by reference through each frame in turn: outer bevel, a BorderWidth border in the panel
  // colour, then inner bevel. Body, caption and button are laid out from the r the frames leave.
  bevelFrame(canvas, r, BevelOuter(), BevelWidth());
  vcl::Frame3D(canvas, r, Color(), Color(), BorderWidth());
  bevelFrame(canvas, r, BevelInner(), BevelWidth());
  CalcQVBX();
  canvas->Brush()->SetStyle(vcl::bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(vcl::Rect(r.Left, r.Top + CaptionHeight, r.Right, r.Bottom));
  CaptionRect = vcl::Rect(r.Left, r.Top, r.Right, r.Top + CaptionHeight);
  DrawCaption(canvas, Focused());
  // A square inset one pixel at the caption's left end. With CaptionHeight 18 it spans r.Left + 1
  // to r.Left + 17, 16 pixels each way.
  ButtonRect = vcl::Rect(r.Left + 1, r.Top + 1, r.Left + CaptionHeight - 1, r.Top + CaptionHeight - 1);
  DrawButton(canvas);
  RightShadow(canvas, w - s, 0, w, h);
  BottomShadow(canvas, 0, h - s, w, h);
}

void TQvPanel::DrawCaption(vcl::TCanvas* canvas, bool active) {
  if (!FOptions.Contains(qvpCaption)) return;
  canvas->Brush()->SetStyle(vcl::bsSolid);
  canvas->Brush()->SetColor(active ? vcl::clActiveCaption : vcl::clInactiveCaption);
  canvas->FillRect(CaptionRect);
  canvas->Brush()->SetStyle(vcl::bsClear);
  vcl::TRect text = CaptionRect;
  // Left-aligned text starts past the button plus a 3-pixel gap. With CaptionHeight 18 that is 21
  // pixels right of r.Left.
  if (Alignment() == vcl::taLeftJustify && FOptions.Contains(qvpUserOpenClose))
    text.Left += CaptionHeight + 3;
  const win::UINT flags = DrawTextBiDiModeFlags(
      win::DT_EXPANDTABS | win::DT_VCENTER | kAlignmentFlags[static_cast<int>(Alignment())]);
  win::DrawText(canvas->Handle(), Caption().c_str(), -1, &text, flags);
}

void TQvPanel::DrawButton(vcl::TCanvas*) {
  // The button needs both options and is skipped while Busy, so pictures drawn during the
  // animation lack it.
  if (Busy || !FOptions.Contains(qvpCaption) || !FOptions.Contains(qvpUserOpenClose)) return;
  const ButtonLook& look = kButtonLooks[static_cast<int>(FButtonType)];
  win::UINT state = FOpen ? look.stateOpen : look.stateClosed;
  if (ButtonDown) state |= win::DFCS_PUSHED;
  win::DrawFrameControl(Canvas()->Handle(), &ButtonRect, look.type, state);
}

void TQvPanel::RightShadow(vcl::TCanvas* canvas, int left, int top, int right, int bottom) {
  // right - left is ShadowSize here, so e is ShadowSize + 1. A ShadowSize of 0 still gives e = 1.
  const int e = right - left + 1;
  if (e <= 0) return;
  if (FShadowType == qvsSolid) {
    fillBlack(canvas, vcl::Rect(left, top + e, right, bottom + 1));
    return;
  }
  canvas->Pen()->SetWidth(1);
  canvas->Pen()->SetStyle(vcl::psSolid);
  for (int i = 0; i < e; ++i) {
    canvas->Pen()->SetColor(shadowGrey(i, e));
    canvas->MoveTo(left + i, top + e);
    // Column i runs from top + e down to bottom - e + i + 3. Outer, lighter columns reach further
    // down, so the lower end slopes toward the bottom shadow.
    canvas->LineTo(left + i, bottom - e + i + 3);
  }
}

void TQvPanel::BottomShadow(vcl::TCanvas* canvas, int left, int top, int right, int bottom) {
  const int e = bottom - top + 1;
  if (e <= 0) return;
  if (FShadowType == qvsSolid) {
    fillBlack(canvas, vcl::Rect(left + e, top, right + 1, bottom));
    return;
  }
  canvas->Pen()->SetWidth(1);
  canvas->Pen()->SetStyle(vcl::psSolid);
  for (int i = 0; i < e; ++i) {
    canvas->Pen()->SetColor(shadowGrey(i, e));
    canvas->MoveTo(left + e, top + i);
    // Row i runs from left + e to right - e + i + 1, so lower, lighter rows reach further right.
    canvas->LineTo(right - e + i + 1, top + i);
  }
}

// Drawn while the panel is busy, so the caption button is left out.
std::unique_ptr<vcl::TBitmap> TQvPanel::CreatePanelBitmapOpen() {
  auto bitmap = std::make_unique<vcl::TBitmap>();
  bitmap->SetPixelFormat(vcl::pfDevice);
  // The picture has the open height whatever the current height. It is filled with the panel
  // colour so any area Draw does not reach shows that colour.
  bitmap->SetSize(Width(), OpenHeight);
  bitmap->Canvas()->Brush()->SetStyle(vcl::bsSolid);
  bitmap->Canvas()->Brush()->SetColor(Color());
  bitmap->Canvas()->FillRect(vcl::Rect(0, 0, Width(), OpenHeight));
  Draw(bitmap->Canvas(), Width(), OpenHeight);
  return bitmap;
}

std::unique_ptr<vcl::TBitmap> TQvPanel::CreatePanelBitmapClose() {
  auto bitmap = std::make_unique<vcl::TBitmap>();
  bitmap->SetPixelFormat(vcl::pfDevice);
  bitmap->SetSize(Width(), OpenHeight);
  const vcl::TRect all = vcl::Rect(0, 0, Width(), OpenHeight);
  // Copies what the control's canvas shows, at the open size, instead of drawing the panel afresh.
  bitmap->Canvas()->CopyRect(all, Canvas(), all);
  return bitmap;
}

} // namespace qvpan
