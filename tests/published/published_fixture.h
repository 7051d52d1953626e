// A shown form holding one component of each of the six published classes, created by class
// name, and a world named "World1" for references.
#pragma once

#include <qv3d/qv3d.h>
#include <qv3dtext/qv3dtext.h>
#include <qvman3d/qvman3d.h>
#include <qvpan/qvpan.h>
#include <qvwallp/qvwallp.h>
#include <vcl/published_properties.h>
#include <vcl/vcl.h>

#include <memory>
#include <string>

namespace publishedtest {

// A new component of the class named className, owned by owner; controls are put on owner.
inline vcl::TComponent* NewComponent(const std::string& className, vcl::TForm& owner) {
  vcl::TComponent* component = nullptr;
  if (className == "TQv3DWorld") component = new qv3d::TQv3DWorld(&owner);
  if (className == "TQv3DView") component = new qv3d::TQv3DView(&owner);
  if (className == "TQv3DManView") component = new qvman3d::TQv3DManView(&owner);
  if (className == "TQv3DText") component = new qv3dtext::TQv3DText(&owner);
  if (className == "TQvPanel") component = new qvpan::TQvPanel(&owner);
  if (className == "TQvWallPaper") component = new qvwallp::TQvWallPaper(&owner);
  if (auto* control = dynamic_cast<vcl::TControl*>(component)) control->SetParent(&owner);
  return component;
}

// A hidden form (controls without windows do everything the tables need) with a world.
struct FormWithWorld {
  FormWithWorld() : form(nullptr), world(new qv3d::TQv3DWorld(&form)) {
    form.SetBounds(0, 0, 400, 300);
    world->SetName("World1");
  }
  vcl::TForm form;
  qv3d::TQv3DWorld* world;
};

} // namespace publishedtest
