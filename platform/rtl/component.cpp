// TComponent: ownership (an owner frees what it owns, last first), component state and the
// removal notifications that keep components from holding pointers to destroyed ones.
#include "component.h"

#include <algorithm>

namespace vcl {

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  Destroying();
  // The partner's Notification may change either list, so take one partner at a time.
  while (freeNotifies_.Count() > 0) {
    TComponent* other = freeNotifies_.Last();
    RemoveFreeNotification(other);
    other->Notification(this, opRemove);
  }
  DestroyComponents();
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::InsertComponent(TComponent* component) {
  if (component->owner_) component->owner_->RemoveComponent(component);
  components_.Add(component);
  component->owner_ = this;
  if (state_.Contains(csDesigning)) component->SetDesigning(true);
  Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  if (component->owner_ != this) return;
  Notification(component, opRemove);
  components_.Remove(component);
  component->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
  // Each owned component's destructor takes it out of components_.
  while (ComponentCount() > 0) delete components_.Last();
}

void TComponent::SetName(const std::string& name) {
  name_ = name;
}

void TComponent::SetDesigning(bool designing) {
  if (designing) state_ << csDesigning;
  else state_ >> csDesigning;
  for (TComponent* component : components_) component->SetDesigning(designing);
}

void TComponent::SetLoading(bool loading) {
  if (loading) state_ << csLoading;
  else state_ >> csLoading;
}

void TComponent::SetReading(bool reading) {
  if (reading) state_ << csReading;
  else state_ >> csReading;
}

void TComponent::Destroying() {
  if (state_.Contains(csDestroying)) return;
  state_ << csDestroying;
  for (TComponent* component : components_) component->Destroying();
}

void TComponent::Loaded() {
  state_ >> csLoading;
}

void TComponent::FreeNotification(TComponent* other) {
  if (!other || other == this) return;
  if (freeNotifies_.IndexOf(other) < 0) freeNotifies_.Add(other);
  if (other->freeNotifies_.IndexOf(this) < 0) other->freeNotifies_.Add(this);
  state_ << csFreeNotification;
  other->state_ << csFreeNotification;
}

void TComponent::RemoveFreeNotification(TComponent* other) {
  if (!other) return;
  RemoveNotification(other);
  other->RemoveNotification(this);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation == opRemove) RemoveFreeNotification(component);
  // Last first, and re-clamped after each call: a notified component may free its siblings.
  for (int i = ComponentCount() - 1; i >= 0; i = std::min(i - 1, ComponentCount() - 1))
    components_[i]->Notification(component, operation);
}

void TComponent::RemoveNotification(TComponent* component) {
  freeNotifies_.Remove(component);
  if (freeNotifies_.Count() == 0) state_ >> csFreeNotification;
}

} // namespace vcl
