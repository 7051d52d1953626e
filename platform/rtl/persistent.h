// vcl::TObject and vcl::TPersistent: the framework's root class and the root of everything
// that can copy itself from another object with Assign.
#pragma once

#include <functional>

namespace vcl {

class TObject {
public:
  virtual ~TObject() = default;
};

// The framework's plain event: called with the object that raises it.
using TNotifyEvent = std::function<void(TObject* sender)>;

class TPersistent : public TObject {
public:
  // Copies source into this object; the base accepts nothing and does nothing, so a class
  // that copies only its own kind silently ignores any other source.
  virtual void Assign(TPersistent* source);
};

} // namespace vcl
