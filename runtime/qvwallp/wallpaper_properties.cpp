// The published properties of TQvWallPaper. Of the framework control's published properties it
// keeps those our framework has (the size constraints as their four fields): no anchors, drag
// and drop, docking, pop-up menu or hints, nor the events that go with them.
#include "wallpaper_properties.h"

#include "wallpaper.h"

namespace qvwallp {

const vcl::TPublishedClass& WallPaperPublishedClass() {
  using C = TQvWallPaper;
  using P = vcl::TPublisher<C>;
  using K = vcl::TSizeConstraints;
  static const vcl::TPublishedClass table("TQvWallPaper", {
    P::Picture("Picture", &C::Picture, &C::SetPicture),
    P::Enumeration("Align", vcl::AlignType, vcl::alNone, &C::Align, &C::SetAlign),
    P::Constraint("MaxHeight", &K::MaxHeight, &K::SetMaxHeight),
    P::Constraint("MaxWidth", &K::MaxWidth, &K::SetMaxWidth),
    P::Constraint("MinHeight", &K::MinHeight, &K::SetMinHeight),
    P::Constraint("MinWidth", &K::MinWidth, &K::SetMinWidth),
    P::Boolean("Enabled", true, &C::Enabled, &C::SetEnabled),
    P::Boolean("Visible", true, &C::Visible, &C::SetVisible),
    P::Event("OnClick", &C::OnClick),
    P::Event("OnDblClick", &C::OnDblClick),
    P::Event("OnMouseDown", &C::OnMouseDown),
    P::Event("OnMouseMove", &C::OnMouseMove),
    P::Event("OnMouseUp", &C::OnMouseUp),
  });
  return table;
}

void RegisterWallPaperProperties() {
  vcl::RegisterPublishedClass(vcl::ClassOf<TQvWallPaper>(), WallPaperPublishedClass());
}

void UnregisterWallPaperProperties() { vcl::UnregisterPublishedClass(WallPaperPublishedClass()); }

} // namespace qvwallp
