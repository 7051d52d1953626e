// The published-property mechanism: the registry of class tables, reading and checked writing
// through a record, defaults, and the references that wait for their target while a form loads.
#include "published_properties.h"

#include <algorithm>
#include <cctype>

namespace vcl {

// A member's position is its ordinal: CheckValue accepts 0 to count - 1, so TAlign takes 0 to 5.
const TEnumType AlignType{"TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}};
const TEnumType AlignmentType{"TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"}};
const TEnumType BevelType{"TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"}};
const TEnumType BiDiModeType{
    "TBiDiMode", {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"}};

// Drops what the Qt side built from a table (qt_published_properties.cpp, same library).
void ForgetPublishedMetaObjects(const TPublishedClass& table);

TPublishedClass::TPublishedClass(std::string className, std::vector<TPublishedProperty> properties)
    : className_(std::move(className)), properties_(std::move(properties)) {}

// A linear search for an exactly equal, case-sensitive name; the first match wins.
const TPublishedProperty* TPublishedClass::Find(std::string_view name) const {
  for (const TPublishedProperty& property : properties_)
    if (property.Name == name) return &property;
  return nullptr;
}

// ---- Registry ----------------------------------------------------------------------------

namespace {

// Pairs a component class with its table; the table is held by address and must outlive the
// registration.
struct TRegistration {
  TComponentClass Class;
  const TPublishedClass* Table;
};

// Never destroyed: packages unregister their tables when they unload, which at exit is after
// the library's static objects are gone.
std::vector<TRegistration>& Registrations() {
  static auto* registrations = new std::vector<TRegistration>;
  return *registrations;
}

} // namespace

void RegisterPublishedClass(const TComponentClass& componentClass, const TPublishedClass& table) {
  auto& registrations = Registrations();
  // Registering a class again replaces its table, and the entry moves to the end.
  std::erase_if(registrations, [&](const TRegistration& r) { return r.Class == componentClass; });
  registrations.push_back({componentClass, &table});
}

void UnregisterPublishedClass(const TPublishedClass& table) {
  // Every class registered with this table is dropped before the Qt side forgets it.
  std::erase_if(Registrations(), [&](const TRegistration& r) { return r.Table == &table; });
  ForgetPublishedMetaObjects(table);
}

// The first registration in registration order whose class answers IsClassOf for the component
// wins.
const TPublishedClass* PublishedClassOf(const TComponent& component) {
  for (const TRegistration& r : Registrations())
    if (r.Class.IsClassOf(component)) return r.Table;
  return nullptr;
}

// Matched by the table's class name, exactly and with case.
const TPublishedClass* FindPublishedClass(std::string_view className) {
  for (const TRegistration& r : Registrations())
    if (r.Table->ClassName() == className) return r.Table;
  return nullptr;
}

std::optional<TComponentClass> FindPublishedComponentClass(std::string_view className) {
  for (const TRegistration& r : Registrations())
    if (r.Table->ClassName() == className) return r.Class;
  return std::nullopt;
}

// ---- Values ------------------------------------------------------------------------------

namespace {

// Marked noreturn, so Expect can follow it with std::get without a return path.
[[noreturn]] void InvalidValue(const TPublishedProperty& property) {
  throw EPropertyError("Invalid value for property " + property.Name);
}

template <class T>
const T& Expect(const TPublishedProperty& property, const TPropertyValue& value) {
  // The alternative is checked first, so std::get never throws; a mismatch becomes EPropertyError.
  if (!std::holds_alternative<T>(value)) InvalidValue(property);
  return std::get<T>(value);
}

template <class T>
void ExpectObject(const TPublishedProperty& property, const TPropertyValue& value, bool nullAllowed) {
  TPersistent* object = Expect<TPersistent*>(property, value);
  // An object of the wrong type always fails; null fails unless nullAllowed, which only picture
  // properties pass.
  if (object ? !dynamic_cast<T*>(object) : !nullAllowed) InvalidValue(property);
}

// Throws EPropertyError unless property can take value.
void CheckValue(const TPublishedProperty& property, const TPropertyValue& value) {
  switch (property.Kind) {
  case pkInteger:
  case pkColor:
    // Colours travel as int32, like integers.
    Expect<std::int32_t>(property, value);
    break;
  case pkBoolean:
    Expect<bool>(property, value);
    break;
  case pkEnumeration: {
    std::int32_t ordinal = Expect<std::int32_t>(property, value);
    if (ordinal < 0 || ordinal >= static_cast<std::int32_t>(property.Type.Members.size()))
      InvalidValue(property);
    break;
  }
  case pkSet: {
    auto bits = static_cast<std::uint32_t>(Expect<std::int32_t>(property, value));
    std::size_t members = property.Type.Members.size();
    // Bits beyond the type's members fail: with BevelType's 4 members, 0x0F passes and 0x10 fails;
    // with 32 or more members any pattern passes, and the shift by 32 is avoided.
    if (members < 32 && (bits >> members) != 0) InvalidValue(property);
    break;
  }
  case pkString:
    Expect<std::string>(property, value);
    break;
  case pkStringList:
    ExpectObject<TStringList>(property, value, false);
    break;
  case pkFont:
    ExpectObject<TFont>(property, value, false);
    break;
  case pkPicture:
    ExpectObject<TPicture>(property, value, true);
    break;
  case pkEvent:
    // Events are never written through this path, whatever the value.
    throw EPropertyError("Event " + property.Name + " is not written as a property");
  case pkComponent: {
    TComponent* target = Expect<TComponent*>(property, value);
    // Null always passes and clears the reference; a target must be one the property accepts.
    if (target && !property.Accepts(*target)) InvalidValue(property);
    break;
  }
  }
}

// Fonts count as equal on name, height, style and colour only.
bool SameFont(const TFont& a, const TFont& b) {
  return a.Name() == b.Name() && a.Height() == b.Height() && a.Style() == b.Style() &&
         a.Color() == b.Color();
}

// Equal only with the same count and the same lines in the same order, compared with case.
bool SameLines(const TStringList& a, const TStringList& b) {
  if (a.Count() != b.Count()) return false;
  for (int i = 0; i < a.Count(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// A picture is default when it holds no graphic or an Empty one.
bool EmptyPicture(const TPicture& picture) {
  return !picture.Graphic() || picture.Graphic()->Empty();
}

void ForgetPendingName(TComponent& referrer, const TPublishedProperty& property);

} // namespace

TPropertyValue ReadProperty(TComponent& component, const TPublishedProperty& property) {
  return property.Get(component);
}

void WriteProperty(TComponent& component, const TPublishedProperty& property,
                   const TPropertyValue& value) {
  // The value is checked before anything changes; a direct component write also drops a waiting
  // name, so a later resolve cannot overwrite it.
  CheckValue(property, value);
  if (property.Kind == pkComponent) ForgetPendingName(component, property);
  property.Set(component, value);
}

void ResetProperty(TComponent& component, const TPublishedProperty& property) {
  // Properties with a default factory get a fresh default object, written through the checked
  // path.
  if (property.NewDefault) {
    std::unique_ptr<TPersistent> def = property.NewDefault();
    WriteProperty(component, property, def.get());
  } else if (property.Kind == pkComponent) {
    // A component property resets by clearing its name, which also drops a waiting one.
    WriteReferenceName(component, property, "");
  } else {
    WriteProperty(component, property, property.Default);
  }
}

// String lists and fonts are compared with a freshly made default; a picture's default is always
// empty, whatever its factory makes.
bool IsDefault(TComponent& component, const TPublishedProperty& property) {
  TPropertyValue value = property.Get(component);
  switch (property.Kind) {
  case pkStringList:
    return SameLines(*static_cast<TStringList*>(std::get<TPersistent*>(value)),
                     *static_cast<TStringList*>(property.NewDefault().get()));
  case pkFont:
    return SameFont(*static_cast<TFont*>(std::get<TPersistent*>(value)),
                    *static_cast<TFont*>(property.NewDefault().get()));
  case pkPicture:
    return EmptyPicture(*static_cast<TPicture*>(std::get<TPersistent*>(value)));
  case pkComponent:
    // A waiting name counts as set even before it is resolved.
    return ReadReferenceName(component, property).empty();
  default:
    // The variant must hold the same alternative and value as Default: 0 as bool differs from 0 as
    // int32.
    return value == property.Default;
  }
}

std::vector<std::string> NonDefaultProperties(TComponent& component, const TPublishedClass& table) {
  std::vector<std::string> names;
  for (const TPublishedProperty& property : table.Properties())
    if (!IsDefault(component, property)) names.push_back(property.Name);
  return names;
}

// ---- References --------------------------------------------------------------------------

namespace {

struct TPendingReference {
  TComponent* Referrer;
  const TPublishedProperty* Property;
  std::string Name;
};

// Holds the names waiting for their targets, and forgets a referrer's when it is destroyed
// before the loader resolves them.
class TPendingReferences : public TComponent {
public:
  TPendingReferences() : TComponent(nullptr) {}
  std::vector<TPendingReference> Items;

  void Add(TComponent& referrer, const TPublishedProperty& property, const std::string& name) {
    // A new name replaces any waiting one for the same referrer and property; FreeNotification
    // makes Notification hear when the referrer goes.
    Drop(referrer, property);
    FreeNotification(&referrer);
    Items.push_back({&referrer, &property, name});
  }
  void Drop(TComponent& referrer, const TPublishedProperty& property) {
    std::erase_if(Items, [&](const TPendingReference& p) {
      return p.Referrer == &referrer && p.Property == &property;
    });
  }
  const TPendingReference* Find(TComponent& referrer, const TPublishedProperty& property) const {
    for (const TPendingReference& p : Items)
      if (p.Referrer == &referrer && p.Property == &property) return &p;
    return nullptr;
  }

protected:
  // Entries hold the target only as a name, so only a referrer's removal needs handling; all its
  // entries go.
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == opRemove)
      std::erase_if(Items, [&](const TPendingReference& p) { return p.Referrer == component; });
  }
};

// Never destroyed: components may outlive every static object of the library.
TPendingReferences& Pending() {
  static auto* pending = new TPendingReferences;
  return *pending;
}

void ForgetPendingName(TComponent& referrer, const TPublishedProperty& property) {
  Pending().Drop(referrer, property);
}

// Empty until SetReferenceCandidates installs a function; while empty, names are looked up among
// the owner's components.
TReferenceCandidates& InstalledCandidates() {
  static TReferenceCandidates candidates;
  return candidates;
}

// The owner's components, the referrer itself included; with no owner the list is empty and every
// name fails.
std::vector<TComponent*> OwnersComponents(TComponent& referrer) {
  std::vector<TComponent*> components;
  if (TComponent* owner = referrer.Owner())
    for (int i = 0; i < owner->ComponentCount(); ++i) components.push_back(owner->Components(i));
  return components;
}

// Component names compare without regard to case, as the framework's do.
bool SameName(const std::string& a, const std::string& b) {
  // Strings of different lengths never match; case is folded byte by byte.
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

// The first candidate in list order that has the name and is accepted wins; null entries are
// skipped.
TComponent* FindTarget(const std::vector<TComponent*>& candidates,
                       const TPublishedProperty& property, const std::string& name) {
  for (TComponent* candidate : candidates)
    if (candidate && SameName(candidate->Name(), name) && property.Accepts(*candidate))
      return candidate;
  return nullptr;
}

std::string Describe(TComponent& referrer, const TPublishedProperty& property) {
  // A referrer without a name shows as "(unnamed)", as in "(unnamed).FocusControl".
  return (referrer.Name().empty() ? std::string("(unnamed)") : referrer.Name()) + "." + property.Name;
}

} // namespace

std::string ReadReferenceName(TComponent& component, const TPublishedProperty& property) {
  // A waiting name wins over the current target, so during loading a read answers the name just
  // written.
  if (const TPendingReference* pending = Pending().Find(component, property)) return pending->Name;
  TComponent* target = std::get<TComponent*>(property.Get(component));
  return target ? target->Name() : std::string();
}

void WriteReferenceName(TComponent& component, const TPublishedProperty& property,
                        const std::string& name) {
  if (property.Kind != pkComponent) InvalidValue(property);
  // An empty name clears both the waiting name and the target, even during loading.
  if (name.empty()) {
    Pending().Drop(component, property);
    property.Set(component, static_cast<TComponent*>(nullptr));
    return;
  }
  // While loading, the name only waits for ResolvePendingReferences; the current target stays as
  // it is.
  if (component.ComponentState().Contains(csLoading)) {
    Pending().Add(component, property, name);
    return;
  }
  const TReferenceCandidates& installed = InstalledCandidates();
  // Outside loading, the name is resolved at once among the installed candidates or the owner's
  // components.
  TComponent* target = FindTarget(installed ? installed(component) : OwnersComponents(component),
                                  property, name);
  // On failure the property and any waiting name stay as they were.
  if (!target)
    throw EPropertyError(Describe(component, property) + ": no fitting component named \"" +
                         name + "\"");
  Pending().Drop(component, property);
  property.Set(component, target);
}

std::vector<std::string> ResolvePendingReferences(const std::vector<TComponent*>& formComponents) {
  std::vector<std::string> unresolved;
  std::vector<TPendingReference> resolving;
  // Entries whose referrer is on the form are taken out of the pending list; the rest keep waiting
  // for a later call.
  std::erase_if(Pending().Items, [&](const TPendingReference& p) {
    if (std::ranges::find(formComponents, p.Referrer) == formComponents.end()) return false;
    resolving.push_back(p);
    return true;
  });
  for (const TPendingReference& p : resolving) {
    // Targets are searched only among formComponents; FindTarget has already checked that the
    // property accepts them.
    if (TComponent* target = FindTarget(formComponents, *p.Property, p.Name))
      p.Property->Set(*p.Referrer, target);
    else
      unresolved.push_back(Describe(*p.Referrer, *p.Property) + ": no fitting component named \"" +
                           p.Name + "\"");
  }
  // Empty when every reference of the form was resolved.
  return unresolved;
}

void SetReferenceCandidates(TReferenceCandidates candidates) {
  // Installing an empty function brings back lookup among the owner's components.
  InstalledCandidates() = std::move(candidates);
}

} // namespace vcl
