// vcl::TComponentClass: a class reference, from which the framework creates a component when it
// knows only its class (the palette, the designer), and which names the class.
#pragma once

#include "component.h"

#include <gl/win_types.h>

#include <concepts>
#include <string>
#include <typeinfo>

namespace vcl {

class TComponentClass {
public:
  // The class's own name without its namespace ("TQv3DView").
  std::string ClassName() const;
  // A new component of the class, owned by owner (which may be null).
  TComponent* Create(TComponent* owner) const { return create_(owner); }
  // The module that made this reference, whose code creates the components.
  win::HMODULE CreatorModule() const;
  // Whether component's own class (not a base of it) is this class.
  bool IsClassOf(const TComponent& component) const { return typeid(component) == *type_; }
  // The same class, whichever module made the reference.
  bool operator==(const TComponentClass& other) const { return *type_ == *other.type_; }

private:
  template <std::derived_from<TComponent> T>
  friend TComponentClass ClassOf();
  TComponentClass(const std::type_info& type, TComponent* (*create)(TComponent*))
      : type_(&type), create_(create) {}

  const std::type_info* type_;
  TComponent* (*create_)(TComponent* owner);
};

// The class reference of T, a component class created from its owner.
template <std::derived_from<TComponent> T>
TComponentClass ClassOf() {
  return TComponentClass(typeid(T), [](TComponent* owner) -> TComponent* { return new T(owner); });
}

} // namespace vcl
