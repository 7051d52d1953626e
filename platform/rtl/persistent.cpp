// TPersistent's default Assign: a class that copies nothing ignores every source.
#include "persistent.h"

namespace vcl {

void TPersistent::Assign(TPersistent*) {}

} // namespace vcl
