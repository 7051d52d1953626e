// The published properties of TQv3DWorld: its two vertex budgets.
#include "world_properties.h"

#include "world.h"

namespace qv3d {

const vcl::TPublishedClass& WorldPublishedClass() {
  using P = vcl::TPublisher<TQv3DWorld>;
  // Built once, on the first call, from two Integer entries that default to 0; each setter ends
  // with Update, so a change reached through this table rebuilds the meshes and views.
  static const vcl::TPublishedClass table("TQv3DWorld", {
    P::Integer("MaxVertices", 0, &TQv3DWorld::MaxVertices, &TQv3DWorld::SetMaxVertices),
    P::Integer("RunVertices", 0, &TQv3DWorld::RunVertices, &TQv3DWorld::SetRunVertices),
  });
  return table;
}

void RegisterWorldProperties() {
  vcl::RegisterPublishedClass(vcl::ClassOf<TQv3DWorld>(), WorldPublishedClass());
}

// Gets the same table object that registration used.
void UnregisterWorldProperties() { vcl::UnregisterPublishedClass(WorldPublishedClass()); }

} // namespace qv3d
