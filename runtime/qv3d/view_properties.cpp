// The published properties of TQv3DView.
#include "view_properties.h"

#include "gl_base_properties.h"
#include "scene_view.h"

namespace qv3d {

namespace {

// Fills a fresh vector on each call, but it is called only once, from the initialisation of the
// static table in ViewPublishedClass.
std::vector<vcl::TPublishedProperty> ViewProperties() {
  using C = TQv3DView;
  using P = vcl::TPublisher<C>;
  // Built once, on the first call, and kept alive for the MouseInteract entry below, which refers
  // to it.
  static const vcl::TEnumType mouseInteractType{
      "TQv3DViewMouseInteract",
      {"qviNone", "qviTranslateSceneXY", "qviDistanceScene", "qviRotateSceneXY", "qviRotateSceneZ",
       "qviInsertFixedObject", "qviTranslateObjectXY"}};
  std::vector<vcl::TPublishedProperty> properties;
  AddCameraProperties<C>(properties);
  properties.insert(properties.end(), {
    P::Component<TQv3DWorld>("World", &C::World, &C::SetWorld),
    P::Enumeration("MouseInteract", mouseInteractType, qviNone, &C::MouseInteract, &C::SetMouseInteract),
    P::Event("OnBeginChanging", &C::OnBeginChanging),
    P::Event("OnEndChanging", &C::OnEndChanging),
    P::Boolean("UseMaxVertices", true, &C::UseMaxVertices, &C::SetUseMaxVertices),
    P::Boolean("RenderFilled", true, &C::RenderFilled, &C::SetRenderFilled),
    P::Boolean("VisibleSelection", false, &C::VisibleSelection, &C::SetVisibleSelection),
  });
  AddBaseProperties<C>(properties);
  return properties;
}

} // namespace

const vcl::TPublishedClass& ViewPublishedClass() {
  // ViewProperties runs only on the first call; registration and unregistration both receive this
  // same table object.
  static const vcl::TPublishedClass table("TQv3DView", ViewProperties());
  return table;
}

void RegisterViewProperties() { vcl::RegisterPublishedClass(vcl::ClassOf<TQv3DView>(), ViewPublishedClass()); }

// Passes the same table object that registration used.
void UnregisterViewProperties() { vcl::UnregisterPublishedClass(ViewPublishedClass()); }

} // namespace qv3d
