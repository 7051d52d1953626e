// The published properties the OpenGL controls share: the camera values of TQv3DBase, which
// each descendant publishes itself, and the framework properties and events TQv3DBase
// publishes (those the framework has: no drag and drop, pop-up menu, hints, tab order or keys).
#pragma once

#include "gl_base.h"

#include <vcl/published_properties.h>

#include <vector>

namespace qv3d {

// Color, Distance, TranslateX, TranslateY, RotateX, RotateY, RotateZ of class C, appended to
// properties, with the base's defaults.
template <std::derived_from<TQv3DBase> C>
void AddCameraProperties(std::vector<vcl::TPublishedProperty>& properties) {
  using P = vcl::TPublisher<C>;
  properties.insert(properties.end(), {
    P::Color("Color", 0xFFFFFF, &C::Color, &C::SetColor),
    P::Integer("Distance", 100, &C::Distance, &C::SetDistance),
    P::Integer("TranslateX", 0, &C::TranslateX, &C::SetTranslateX),
    P::Integer("TranslateY", 0, &C::TranslateY, &C::SetTranslateY),
    P::Integer("RotateX", 0, &C::RotateX, &C::SetRotateX),
    P::Integer("RotateY", 0, &C::RotateY, &C::SetRotateY),
    P::Integer("RotateZ", 0, &C::RotateZ, &C::SetRotateZ),
  });
}

// What TQv3DBase publishes, for class C, appended to properties.
template <std::derived_from<TQv3DBase> C>
void AddBaseProperties(std::vector<vcl::TPublishedProperty>& properties) {
  using P = vcl::TPublisher<C>;
  properties.insert(properties.end(), {
    P::Enumeration("Align", vcl::AlignType, vcl::alNone, &C::Align, &C::SetAlign),
    P::Boolean("Enabled", true, &C::Enabled, &C::SetEnabled),
    P::Boolean("Visible", true, &C::Visible, &C::SetVisible),
    P::Boolean("TabStop", false, &C::TabStop, &C::SetTabStop),
    P::Event("OnClick", &C::OnClick),
    P::Event("OnDblClick", &C::OnDblClick),
    P::Event("OnMouseDown", &C::OnMouseDown),
    P::Event("OnMouseMove", &C::OnMouseMove),
    P::Event("OnMouseUp", &C::OnMouseUp),
  });
}

} // namespace qv3d
