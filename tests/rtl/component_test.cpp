// TComponent: ownership and the order in which owned components are freed, insert and remove
// notifications through the ownership tree, free notifications in both directions, and the
// component state.
#include "rtl/component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using vcl::TComponent;
using vcl::TOperation;

using Log = std::vector<std::string>;

// The order in which one notification round reaches the tree is not part of the contract.
Log Sorted(Log log) {
  std::ranges::sort(log);
  return log;
}

Log Frees(const Log& log) {
  Log frees;
  std::ranges::copy_if(log, std::back_inserter(frees),
                       [](const std::string& entry) { return entry.starts_with("free "); });
  return frees;
}

// Records its notifications as "hearer +subject" / "hearer -subject" and its destruction as
// "free name" (with "(destroying)" when it was already marked so).
class Probe : public TComponent {
public:
  Probe(TComponent* owner, const std::string& name, Log& log) : TComponent(owner), log_(log) {
    SetName(name);
  }
  ~Probe() override {
    const bool destroying = ComponentState().Contains(vcl::csDestroying);
    log_.push_back("free " + Name() + (destroying ? " (destroying)" : ""));
  }

protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    const char* sign = operation == vcl::opInsert ? " +" : " -";
    log_.push_back(Name() + sign + component->Name());
  }

private:
  Log& log_;
};

// Builds root → {a, b → {b1, b2}, c}. Deleting root frees its children newest first (c, b, a).
// Within b, "free b" comes before b2 and b1 because Probe's destructor body logs before the base
// destructor frees b's own children.
TEST(TComponent, OwnerFreesOwnedComponentsLastFirst) {
  Log log;
  auto* root = new TComponent(nullptr);
  new Probe(root, "a", log);
  auto* b = new Probe(root, "b", log);
  new Probe(b, "b1", log);
  new Probe(b, "b2", log);
  new Probe(root, "c", log);
  // Building the tree logs insert notifications, so the log is cleared and only what the deletion
  // produces is compared.
  log.clear();
  delete root;
  // Every entry carries "(destroying)", so the root marks each owned component csDestroying before
  // freeing it, at every depth.
  EXPECT_EQ(Frees(log), (Log{"free c (destroying)", "free b (destroying)", "free b2 (destroying)",
                               "free b1 (destroying)", "free a (destroying)"}));
}

// Unlike deleting the owner, DestroyComponents frees the children newest first without marking
// them csDestroying. The owner stays usable: the count drops to 0, and a later child is counted
// again.
TEST(TComponent, DestroyComponentsEmptiesALiveOwner) {
  Log log;
  TComponent owner(nullptr);
  new Probe(&owner, "a", log);
  new Probe(&owner, "b", log);
  owner.DestroyComponents();
  EXPECT_EQ(Frees(log), (Log{"free b", "free a"}));
  EXPECT_EQ(owner.ComponentCount(), 0);
  new Probe(&owner, "c", log);
  EXPECT_EQ(owner.ComponentCount(), 1);
}

// Deleting an owned component directly takes it out of its owner's list, so the owner will not
// free it a second time. The remaining b moves to index 0.
TEST(TComponent, FreeingAnOwnedComponentTakesItFromItsOwner) {
  Log log;
  TComponent owner(nullptr);
  auto* a = new Probe(&owner, "a", log);
  auto* b = new Probe(&owner, "b", log);
  delete a;
  ASSERT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(owner.Components(0), b);
}

TEST(TComponent, InsertAndRemoveAreHeardThroughTheWholeOwnershipTree) {
  Log log;
  Probe owner(nullptr, "o", log);
  auto* a = new Probe(&owner, "a", log);
  new Probe(a, "a1", log);
  auto* x = new Probe(nullptr, "x", log);
  log.clear();

  // InsertComponent notifies the owner, every component it owns at any depth (a, a1), and the
  // inserted component itself, which logs "x +x".
  owner.InsertComponent(x);
  EXPECT_EQ(x->Owner(), &owner);
  // Both sides are sorted, so only the set of entries is checked.
  EXPECT_EQ(Sorted(log), Sorted({"o +x", "a +x", "a1 +x", "x +x"}));

  log.clear();
  // RemoveComponent reaches the same four hearers with opRemove. The count is back to 1 because a
  // is still owned.
  owner.RemoveComponent(x);
  EXPECT_EQ(x->Owner(), nullptr);
  EXPECT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(Sorted(log), Sorted({"o -x", "a -x", "a1 -x", "x -x"}));
  // x no longer has an owner, so the test frees it.
  delete x;
}

TEST(TComponent, InsertComponentMovesOwnership) {
  Log log;
  auto* first = new Probe(nullptr, "first", log);
  Probe second(nullptr, "second", log);
  auto* c = new Probe(first, "c", log);
  log.clear();

  // Moving c first runs a remove round from c's old owner (c hears itself, then first) and then an
  // insert round under second. This exact order is compared unsorted.
  second.InsertComponent(c);
  EXPECT_EQ(c->Owner(), &second);
  EXPECT_EQ(first->ComponentCount(), 0);
  ASSERT_EQ(second.ComponentCount(), 1);
  EXPECT_EQ(log, (Log{"c -c", "first -c", "c +c", "second +c"}));

  log.clear();
  // first no longer owns c, so deleting it logs only its own free. c is freed later by second when
  // the test ends.
  delete first;
  EXPECT_EQ(log, (Log{"free first"}));
}

TEST(TComponent, FreeNotificationTellsEitherSideOfTheOthersEnd) {
  struct Case {
    const char* name;
    bool askerDiesFirst;
  };
  for (const Case c : {Case{"the other dies first", false}, Case{"the asker dies first", true}}) {
    SCOPED_TRACE(c.name);
    Log log;
    auto* asker = new Probe(nullptr, "asker", log);
    auto* other = new Probe(nullptr, "other", log);
    asker->FreeNotification(other);
    // Asking twice must not leave a second link: when either side dies, the survivor logs exactly
    // one remove entry.
    asker->FreeNotification(other);
    EXPECT_TRUE(other->ComponentState().Contains(vcl::csFreeNotification));

    auto [first, second] = c.askerDiesFirst ? std::pair{asker, other} : std::pair{other, asker};
    const std::string gone = first->Name(), survivor = second->Name();
    delete first;
    // The dying component logs its free first, and then the survivor hears opRemove for it. With
    // no links left, the survivor's csFreeNotification flag is cleared.
    EXPECT_EQ(log, (Log{"free " + gone, survivor + " -" + gone}));
    EXPECT_FALSE(second->ComponentState().Contains(vcl::csFreeNotification));
    log.clear();
    delete second;  // must not reach the freed partner
    EXPECT_EQ(log, (Log{"free " + survivor}));
  }
}

// Overrides Notification without passing it on to the base.
class Deaf : public TComponent {
public:
  using TComponent::TComponent;

protected:
  // Because the base Notification is never called, the test after this shows that unlinking a
  // free-notification partner does not depend on it.
  void Notification(TComponent*, TOperation) override {}
};

TEST(TComponent, FreeNotificationUnlinksAPartnerThatIgnoresIt) {
  auto* deaf = new Deaf(nullptr);
  auto* other = new TComponent(nullptr);
  deaf->FreeNotification(other);
  delete other;
  // The flag is cleared even though Deaf heard nothing.
  EXPECT_FALSE(deaf->ComponentState().Contains(vcl::csFreeNotification));
  delete deaf;  // must not reach the freed partner
}

// watcher and watched sit under different owners. The link still delivers the remove notice when
// right frees watched. right and left are plain components and log nothing.
TEST(TComponent, FreeNotificationReachesAcrossOwners) {
  Log log;
  auto* left = new TComponent(nullptr);
  auto* right = new TComponent(nullptr);
  auto* watcher = new Probe(left, "watcher", log);
  auto* watched = new Probe(right, "watched", log);
  watcher->FreeNotification(watched);
  log.clear();
  delete right;
  EXPECT_EQ(log, (Log{"free watched (destroying)", "watcher -watched"}));
  delete left;
}

TEST(TComponent, RemoveFreeNotificationFromEitherSideEndsIt) {
  Log log;
  auto* asker = new Probe(nullptr, "asker", log);
  auto* other = new Probe(nullptr, "other", log);
  asker->FreeNotification(other);
  // other removes the link that asker requested. This clears asker's flag, so neither delete logs
  // a notification, only the two frees.
  other->RemoveFreeNotification(asker);
  EXPECT_FALSE(asker->ComponentState().Contains(vcl::csFreeNotification));
  delete other;
  delete asker;
  EXPECT_EQ(log, (Log{"free other", "free asker"}));
}

// Frees its victims when told that trigger leaves, in the middle of its owner's notification round.
class Reaper : public TComponent {
public:
  Reaper(TComponent* owner, TComponent* trigger, std::vector<TComponent*> victims)
      : TComponent(owner), trigger_(trigger), victims_(std::move(victims)) {}

protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    // std::exchange empties victims_ before any delete, so a later remove of trigger finds nothing
    // to free again.
    if (operation == vcl::opRemove && component == trigger_)
      for (TComponent* victim : std::exchange(victims_, {})) delete victim;
  }

private:
  TComponent* trigger_;
  std::vector<TComponent*> victims_;
};

// The owner is in the middle of its remove round for trigger when reaper deletes v1 and v2, so the
// owner has to cope with its list shrinking during the round. Afterwards only reaper is left.
TEST(TComponent, ANotifiedComponentMayFreeItsSiblings) {
  TComponent owner(nullptr);
  auto* trigger = new TComponent(&owner);
  auto* v1 = new TComponent(&owner);
  auto* v2 = new TComponent(&owner);
  auto* reaper = new Reaper(&owner, trigger, {v1, v2});
  owner.RemoveComponent(trigger);
  ASSERT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(owner.Components(0), reaper);
  // RemoveComponent left trigger without an owner, so the test frees it.
  delete trigger;
}

TEST(TComponent, StateChangersIncludeAndExcludeTheirFlag) {
  struct Case {
    const char* name;
    void (TComponent::*set)(bool);
    vcl::TComponentStateItem flag;
  };
  const Case cases[] = {
      {"SetDesigning", &TComponent::SetDesigning, vcl::csDesigning},
      {"SetLoading", &TComponent::SetLoading, vcl::csLoading},
      {"SetReading", &TComponent::SetReading, vcl::csReading},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TComponent component(nullptr);
    (component.*c.set)(true);
    // Comparing with a set that holds only the flag also shows that no other state flag was set.
    EXPECT_EQ(component.ComponentState(), vcl::TComponentState{c.flag});
    (component.*c.set)(false);
    EXPECT_TRUE(component.ComponentState().Empty());
  }
}

TEST(TComponent, LoadedEndsLoading) {
  TComponent component(nullptr);
  component.SetLoading(true);
  component.SetReading(true);
  // Loaded clears csLoading only. csReading, set separately, survives.
  component.Loaded();
  EXPECT_EQ(component.ComponentState(), vcl::TComponentState{vcl::csReading});
}

TEST(TComponent, DesigningReachesOwnedComponentsPresentAndFuture) {
  TComponent owner(nullptr);
  auto* before = new TComponent(&owner);
  // SetDesigning reaches the components already owned, and components created later under a
  // designing owner start designing too.
  owner.SetDesigning(true);
  auto* after = new TComponent(&owner);
  EXPECT_TRUE(before->ComponentState().Contains(vcl::csDesigning));
  EXPECT_TRUE(after->ComponentState().Contains(vcl::csDesigning));
  owner.SetDesigning(false);
  // Clearing the flag reaches the later child as well.
  EXPECT_FALSE(after->ComponentState().Contains(vcl::csDesigning));
}

} // namespace
