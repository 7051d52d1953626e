// The published properties of TQv3DText. Its lines are Windows-1252 text; a fresh control
// holds the one line "Ardex", which is therefore the default a form leaves out.
#include "text_properties.h"

#include "text_control.h"

#include <gl_base_properties.h>

namespace qv3dtext {

namespace {

// Makes the default of the Font property: a new font whose face is "Arial", the face a fresh
// control has.
std::unique_ptr<vcl::TFont> NewTextFont() {
  auto font = std::make_unique<vcl::TFont>();
  font->SetName("Arial");
  return font;
}

std::vector<vcl::TPublishedProperty> TextProperties() {
  using C = TQv3DText;
  using P = vcl::TPublisher<C>;
  // One enumeration of the seven effect items, built once, serves MainEffect directly and the
  // Effect set as its element type.
  static const vcl::TEnumType effectItemType{
      "TQv3DEffectItem",
      {"qvNone", "qvRotateY", "qvRotateX", "qvRotateZ", "qvZoomIn", "qvZoomOut", "qvSWars"}};
  // A copy under the set's type name, so both properties share the same item names.
  vcl::TEnumType effectType = effectItemType;
  effectType.Name = "TQv3DEffect";
  std::vector<vcl::TPublishedProperty> properties;
  // The camera properties open the table; the control's own follow in the order listed below.
  qv3d::AddCameraProperties<C>(properties);
  properties.insert(properties.end(), {
    P::Font("Font", NewTextFont, &C::Font, &C::SetFont),
    P::StringList("Text", {"Ardex"}, &C::Text, &C::SetText, vcl::teWindows1252),
    P::Integer("AnimationPeriod", 150, &C::AnimationPeriod, &C::SetAnimationPeriod),
    P::SetOf("Effect", effectType, TQv3DEffect{}, &C::Effect, &C::SetEffect),
    P::Integer("AnimationStep", 2, &C::AnimationStep, &C::SetAnimationStep),
    P::Integer("CurrentLine", 0, &C::CurrentLine, &C::SetCurrentLine),
    P::Enumeration("MainEffect", effectItemType, qvNone, &C::MainEffect, &C::SetMainEffect),
    P::Event("OnReset", &C::OnReset),
    P::Integer("Extrusion", 10, &C::Extrusion, &C::SetExtrusion),
    P::Integer("Quality", 10, &C::Quality, &C::SetQuality),
  });
  // What the base publishes comes last, after the control's own properties.
  qv3d::AddBaseProperties<C>(properties);
  return properties;
}

} // namespace

// Built on first use and kept for the whole run, so registering and unregistering both name this
// one table.
const vcl::TPublishedClass& TextPublishedClass() {
  static const vcl::TPublishedClass table("TQv3DText", TextProperties());
  return table;
}

void RegisterTextProperties() {
  vcl::RegisterPublishedClass(vcl::ClassOf<TQv3DText>(), TextPublishedClass());
}

void UnregisterTextProperties() { vcl::UnregisterPublishedClass(TextPublishedClass()); }

} // namespace qv3dtext
