// The published properties of TQvPanel. Of the framework panel's published properties it
// keeps those our framework has (the size constraints as their four fields): no anchors, 3-D
// look, docking, drag and drop, pop-up menu, hints, tab order, parent-following flags, or the
// events that go with them.
#include "panel_properties.h"

#include "panel.h"

namespace qvpan {

namespace {

// The caption font of a fresh panel: the framework's font in the caption-text colour.
std::unique_ptr<vcl::TFont> NewCaptionFont() {
  // Passed to the Font entry as a function rather than a font, so the entry makes the default
  // caption font itself.
  auto font = std::make_unique<vcl::TFont>();
  font->SetColor(vcl::clCaptionText);
  return font;
}

std::vector<vcl::TPublishedProperty> PanelProperties() {
  using C = TQvPanel;
  using P = vcl::TPublisher<C>;
  using K = vcl::TSizeConstraints;
  // Function-local statics, built on the first call only. buttonType lists its names in the same
  // order as the rows of kButtonLooks.
  static const vcl::TEnumType optionsType{"TQvPanelOptions", {"qvpCaption", "qvpUserOpenClose"}};
  static const vcl::TEnumType shadowType{"TQvShadowType", {"qvsSolid", "qvsSmooth"}};
  static const vcl::TEnumType buttonType{
      "TQvButtonType",
      {"qvbArrowDownRight", "qvbArrowDownUp", "qvbCheck", "qvbPush", "qvbRadio", "qvbClose",
       "qvbHelp", "qvbMinMax"}};
  // Each entry names a property and, where given, its default before the getter and setter. The
  // panel starts open, with an 8-pixel smooth shadow, animation time 200, both caption options and
  // a raised outer bevel. The Constraint entries take TSizeConstraints accessors, not panel ones.
  return {
    P::Integer("AnimationTime", 200, &C::AnimationTime, &C::SetAnimationTime),
    P::SetOf("Options", optionsType, TQvPanelOptions{qvpCaption, qvpUserOpenClose}, &C::Options,
             &C::SetOptions),
    P::Integer("ShadowSize", 8, &C::ShadowSize, &C::SetShadowSize),
    P::Enumeration("ShadowType", shadowType, qvsSmooth, &C::ShadowType, &C::SetShadowType),
    P::Enumeration("ButtonType", buttonType, qvbArrowDownRight, &C::ButtonType, &C::SetButtonType),
    P::Boolean("Open", true, &C::Open, &C::SetOpen),
    P::Boolean("HotCaption", true, &C::HotCaption, &C::SetHotCaption),
    P::Event("OnUserChange", &C::OnUserChange),
    P::Font("CaptionFont", NewCaptionFont, &C::CaptionFont, &C::SetCaptionFont),
    P::Enumeration("Align", vcl::AlignType, vcl::alNone, &C::Align, &C::SetAlign),
    P::Enumeration("Alignment", vcl::AlignmentType, vcl::taCenter, &C::Alignment, &C::SetAlignment),
    P::Boolean("AutoSize", false, &C::AutoSize, &C::SetAutoSize),
    P::Enumeration("BevelInner", vcl::BevelType, vcl::bvNone, &C::BevelInner, &C::SetBevelInner),
    P::Enumeration("BevelOuter", vcl::BevelType, vcl::bvRaised, &C::BevelOuter, &C::SetBevelOuter),
    P::Integer("BevelWidth", 1, &C::BevelWidth, &C::SetBevelWidth),
    P::Enumeration("BiDiMode", vcl::BiDiModeType, vcl::bdLeftToRight, &C::BiDiMode, &C::SetBiDiMode),
    P::String("Caption", "", &C::Caption, &C::SetCaption),
    P::Color("Color", vcl::clBtnFace, &C::Color, &C::SetColor),
    P::Constraint("MaxHeight", &K::MaxHeight, &K::SetMaxHeight),
    P::Constraint("MaxWidth", &K::MaxWidth, &K::SetMaxWidth),
    P::Constraint("MinHeight", &K::MinHeight, &K::SetMinHeight),
    P::Constraint("MinWidth", &K::MinWidth, &K::SetMinWidth),
    P::Boolean("Enabled", true, &C::Enabled, &C::SetEnabled),
    P::Boolean("FullRepaint", true, &C::FullRepaint, &C::SetFullRepaint),
    P::Font("Font", [] { return std::make_unique<vcl::TFont>(); }, &C::Font, &C::SetFont),
    P::Boolean("Locked", false, &C::Locked, &C::SetLocked),
    P::Boolean("TabStop", false, &C::TabStop, &C::SetTabStop),
    P::Boolean("Visible", true, &C::Visible, &C::SetVisible),
    P::Event("OnClick", &C::OnClick),
    P::Event("OnDblClick", &C::OnDblClick),
    P::Event("OnMouseDown", &C::OnMouseDown),
    P::Event("OnMouseMove", &C::OnMouseMove),
    P::Event("OnMouseUp", &C::OnMouseUp),
  };
}

} // namespace

const vcl::TPublishedClass& PanelPublishedClass() {
  // Built from PanelProperties on the first call, thread-safely by C++11 rules, then the same
  // object every time. Registering and unregistering therefore name one table.
  static const vcl::TPublishedClass table("TQvPanel", PanelProperties());
  return table;
}

void RegisterPanelProperties() {
  vcl::RegisterPublishedClass(vcl::ClassOf<TQvPanel>(), PanelPublishedClass());
}

// Unregisters by the table alone. If nothing registered before, this call builds the table first.
void UnregisterPanelProperties() { vcl::UnregisterPublishedClass(PanelPublishedClass()); }

} // namespace qvpan
