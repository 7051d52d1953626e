// vcl::TComponent: the framework's component: an owner that frees what it owns (last first),
// a Name and a Tag, the component state, and removal notifications between components.
#pragma once

#include "list.h"
#include "persistent.h"
#include "set.h"

#include <cstdint>
#include <string>

namespace vcl {

enum class TComponentStateItem : std::uint8_t {
  csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor, csUpdating,
  csFixups, csFreeNotification, csInline, csDesignInstance
};
using enum TComponentStateItem;
using TComponentState = Set<TComponentStateItem, std::uint16_t>;

enum class TOperation { opInsert, opRemove };
using enum TOperation;

class TComponent : public TPersistent {
public:
  // Creates the component; an owner lists it among its components and frees it.
  explicit TComponent(TComponent* owner);
  // Marks the component as destroying, tells every component that asked for free
  // notification, frees the owned components (last first) and leaves the owner.
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return components_.Count(); }
  TComponent* Components(int index) const { return components_[index]; }
  // Takes component into this one's ownership (leaving its former owner) and notifies opInsert.
  void InsertComponent(TComponent* component);
  // Gives component up (it then has no owner) and notifies opRemove.
  void RemoveComponent(TComponent* component);
  // Frees every owned component, last first.
  void DestroyComponents();

  const std::string& Name() const { return name_; }
  virtual void SetName(const std::string& name);
  std::intptr_t Tag() const { return tag_; }
  void SetTag(std::intptr_t tag) { tag_ = tag; }

  TComponentState ComponentState() const { return state_; }
  // The framework's state changers; the designer and the form reader call these.
  void SetDesigning(bool designing);
  void SetLoading(bool loading);
  void SetReading(bool reading);
  // Marks the component as being destroyed; a derived destructor calls it first when its
  // teardown must already see csDestroying. Idempotent.
  void Destroying();
  // Called by the form reader once every property has been read (csLoading ends).
  virtual void Loaded();

  // Asks this component to call other->Notification(this, opRemove) when it is destroyed,
  // and the other way round.
  void FreeNotification(TComponent* other);
  void RemoveFreeNotification(TComponent* other);

protected:
  // Told when component is inserted into or removed from this one's ownership or, after
  // FreeNotification, when it is destroyed. The base passes it on to the owned components.
  virtual void Notification(TComponent* component, TOperation operation);

private:
  void RemoveNotification(TComponent* component);

  TComponent* owner_ = nullptr;
  TList<TComponent> components_;
  TList<TComponent> freeNotifies_;
  std::string name_;
  std::intptr_t tag_ = 0;
  TComponentState state_;
};

} // namespace vcl
