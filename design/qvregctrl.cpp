// The palette page "Ardex" and its components in their order on the page.
#include "qvregctrl.h"

#include <qv3d/qv3d.h>
#include <qv3dtext/qv3dtext.h>
#include <qvman3d/qvman3d.h>
#include <qvpan/qvpan.h>
#include <qvwallp/qvwallp.h>
#include <vcl/component_palette.h>

namespace qvregctrl {

void Register() {
  vcl::RegisterComponents("Ardex", {vcl::ClassOf<qv3d::TQv3DView>()});
  vcl::RegisterComponents("Ardex", {vcl::ClassOf<qv3d::TQv3DWorld>()});
  vcl::RegisterComponents("Ardex", {vcl::ClassOf<qv3dtext::TQv3DText>()});
  vcl::RegisterComponents("Ardex", {vcl::ClassOf<qvpan::TQvPanel>()});
  vcl::RegisterComponents("Ardex", {vcl::ClassOf<qvwallp::TQvWallPaper>()});
  vcl::RegisterComponents("Ardex", {vcl::ClassOf<qvman3d::TQv3DManView>()});
}

} // namespace qvregctrl
