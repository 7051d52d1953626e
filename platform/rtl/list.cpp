// ListIndexError: the one place that words a list's index error.
#include "list.h"

#include "exceptions.h"

#include <string>

namespace vcl {

void ListIndexError(int index) {
  throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

} // namespace vcl
