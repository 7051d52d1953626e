// The published properties of TQv3DManView. World and UseMaxVertices are not published: the
// world is the view's own and full detail stays on.
#include "man_view_properties.h"

#include "man_view.h"

#include <gl_base_properties.h>

namespace qvman3d {

namespace {

// Builds the list in published order: the six figure properties, then the camera group, then mouse
// mode, events and drawing options, and last the base group. The defaults given here repeat the
// view's member initialisers (qvmMan, 0x78BFFF, 0x0000FF).
std::vector<vcl::TPublishedProperty> ManViewProperties() {
  using C = TQv3DManView;
  using P = vcl::TPublisher<C>;
  // The names follow the order of the enumerators. Being static, both tables are built once and
  // outlive every list that refers to them.
  static const vcl::TEnumType manType{"TQv3DManType", {"qvmFromFile", "qvmMan", "qvmWoman"}};
  static const vcl::TEnumType mouseInteractType{
      "TQv3DViewMouseInteract",
      {"qviNone", "qviTranslateSceneXY", "qviDistanceScene", "qviRotateSceneXY", "qviRotateSceneZ",
       "qviInsertFixedObject", "qviTranslateObjectXY"}};
  std::vector<vcl::TPublishedProperty> properties{
    P::Enumeration("ManType", manType, qvmMan, &C::ManType, &C::SetManType),
    P::String("FileName", "", &C::FileName, &C::SetFileName),
    P::Color("ManColor", 0x78BFFF, &C::ManColor, &C::SetManColor),
    P::Color("SelectionColor", 0x0000FF, &C::SelectionColor, &C::SetSelectionColor),
    P::Integer("MaxVertices", 0, &C::GetMaxVertices, &C::SetMaxVertices),
    P::Integer("RunVertices", 0, &C::GetRunVertices, &C::SetRunVertices),
  };
  // Appended right after the figure properties, so the camera ones sit between RunVertices and
  // MouseInteract.
  qv3d::AddCameraProperties<C>(properties);
  properties.insert(properties.end(), {
    P::Enumeration("MouseInteract", mouseInteractType, qv3d::qviNone, &C::MouseInteract,
                   &C::SetMouseInteract),
    P::Event("OnBeginChanging", &C::OnBeginChanging),
    P::Event("OnEndChanging", &C::OnEndChanging),
    P::Boolean("RenderFilled", true, &C::RenderFilled, &C::SetRenderFilled),
    P::Boolean("VisibleSelection", false, &C::VisibleSelection, &C::SetVisibleSelection),
  });
  qv3d::AddBaseProperties<C>(properties);
  return properties;
}

} // namespace

const vcl::TPublishedClass& ManViewPublishedClass() {
  // Built on the first call only. Registering and unregistering therefore both see this one table
  // instance.
  static const vcl::TPublishedClass table("TQv3DManView", ManViewProperties());
  return table;
}

void RegisterManViewProperties() {
  // Keyed by the class of TQv3DManView. UnregisterManViewProperties hands back the same table.
  vcl::RegisterPublishedClass(vcl::ClassOf<TQv3DManView>(), ManViewPublishedClass());
}

void UnregisterManViewProperties() { vcl::UnregisterPublishedClass(ManViewPublishedClass()); }

} // namespace qvman3d
