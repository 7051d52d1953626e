// The palette page "Ardex" and its components in their order on the page.
#include "qvregctrl.h"

#include <qv3d.h>
#include <vcl/palette.h>

namespace qvregctrl {

void Register() {
  vcl::RegisterComponents("Ardex", {vcl::ClassOf<qv3d::TQv3DView>()});
  vcl::RegisterComponents("Ardex", {vcl::ClassOf<qv3d::TQv3DWorld>()});
}

} // namespace qvregctrl
