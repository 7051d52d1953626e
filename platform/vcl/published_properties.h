// Published properties: the properties of a component class that forms store and designers
// edit. Each class has one table of records, in its published order; a record names the
// property, its kind, its default, and reads and writes it through the class's own accessors,
// so that writing a property does exactly what its setter does. Tables are registered for
// their class and found by a component's dynamic class or by class name.
//
// A reference to another component (a view's World) is kept by the target's Name. While a
// form is loading, the named target may not exist yet: the name waits until the loader calls
// ResolvePendingReferences, before Loaded.
#pragma once

#include "font.h"
#include "picture.h"
#include "size_constraints.h"

#include <rtl/component.h>
#include <rtl/component_class.h>
#include <rtl/exceptions.h>
#include <rtl/string_list.h>

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

namespace vcl {

// A value no property of its record accepts, or a reference to a component that is not there.
class EPropertyError : public Exception { using Exception::Exception; };

// What a published property holds, and so how forms store it and designers edit it.
enum class TPropertyKind : std::uint8_t {
  pkInteger, pkBoolean, pkColor, pkEnumeration, pkSet, pkString, pkStringList, pkFont,
  pkPicture, pkEvent, pkComponent
};
using enum TPropertyKind;

// How the bytes of a string or string-list property stand for characters.
enum class TTextEncoding : std::uint8_t { teUtf8, teWindows1252 };
using enum TTextEncoding;

// An enumeration or set type as forms name it: its type name and its members' names in order
// (a set's member i is bit i).
struct TEnumType {
  std::string Name;
  std::vector<std::string> Members;
};

// The framework's own enumerations that the components publish.
extern const TEnumType AlignType;      // TAlign: alNone ... alClient
extern const TEnumType AlignmentType;  // TAlignment: taLeftJustify, taRightJustify, taCenter
extern const TEnumType BevelType;      // TBevelCut: bvNone, bvLowered, bvRaised, bvSpace
extern const TEnumType BiDiModeType;   // TBiDiMode: bdLeftToRight ... bdRightToLeftReadingOnly

// A property value: integers, colours, enumeration ordinals and set bits as int32; Booleans
// (for an event, whether it is assigned); strings as stored bytes; the component's own font,
// string list or picture when read, the object to copy from when written (null empties a
// picture); a referenced component.
using TPropertyValue = std::variant<std::int32_t, bool, std::string, TPersistent*, TComponent*>;

// One published property of a class.
struct TPublishedProperty {
  std::string Name;
  TPropertyKind Kind = pkInteger;
  // Enumerations and sets: the type and its members.
  TEnumType Type;
  // Strings and string lists: how their bytes encode characters.
  TTextEncoding Encoding = teUtf8;
  // The default of integers, Booleans, colours, enumerations, sets, strings and references
  // (null); events default to unassigned (false).
  TPropertyValue Default;
  // Fonts, string lists and pictures: a new object holding the default.
  std::function<std::unique_ptr<TPersistent>()> NewDefault;
  // Reads the property of a component of the table's class.
  std::function<TPropertyValue(TComponent&)> Get;
  // Writes it through the class's setter; empty for events, which forms do not write.
  std::function<void(TComponent&, const TPropertyValue&)> Set;
  // For references: whether a component may be the target (it is of the setter's class).
  std::function<bool(TComponent&)> Accepts;
};

// The published properties of one component class, in their published order.
class TPublishedClass {
public:
  // The table of the class named className ("TQvPanel").
  TPublishedClass(std::string className, std::vector<TPublishedProperty> properties);
  const std::string& ClassName() const { return className_; }
  const std::vector<TPublishedProperty>& Properties() const { return properties_; }
  // The property named name, or null.
  const TPublishedProperty* Find(std::string_view name) const;

private:
  std::string className_;
  std::vector<TPublishedProperty> properties_;
};

// Makes table the published properties of the components whose dynamic class is type; a class
// registered again takes the new table. The table must live until it is unregistered.
void RegisterPublishedClass(const TComponentClass& componentClass, const TPublishedClass& table);
// Forgets table (a package unloading); what was built from it for Qt goes too.
void UnregisterPublishedClass(const TPublishedClass& table);
// The table registered for component's dynamic class, or null.
const TPublishedClass* PublishedClassOf(const TComponent& component);
// The table registered for the class named className ("TQvPanel"), or null.
const TPublishedClass* FindPublishedClass(std::string_view className);
// The class registered with the table named className, from which forms create components.
std::optional<TComponentClass> FindPublishedComponentClass(std::string_view className);

// Reads property of component.
TPropertyValue ReadProperty(TComponent& component, const TPublishedProperty& property);
// Checks value against the property's kind (an enumeration ordinal among its members, set
// bits within them, the right object class) and writes it through the setter; a value the
// property cannot take raises EPropertyError and changes nothing. A reference takes its target
// (which replaces a name waiting for one); by name it is written with WriteReferenceName.
// Events are not written.
void WriteProperty(TComponent& component, const TPublishedProperty& property,
                   const TPropertyValue& value);
// Writes the property's default value (a fresh default object for fonts, lists, pictures).
void ResetProperty(TComponent& component, const TPublishedProperty& property);
// Whether component's property holds its default: for events, whether none is assigned; for
// pictures, whether it is empty; for fonts, the same face, height, style and colour.
bool IsDefault(TComponent& component, const TPublishedProperty& property);
// The names, in table order, of component's properties that differ from their defaults:
// what a form stores.
std::vector<std::string> NonDefaultProperties(TComponent& component, const TPublishedClass& table);

// The name a reference property of component holds: a name still waiting for its target,
// else the target's Name, else "".
std::string ReadReferenceName(TComponent& component, const TPublishedProperty& property);
// Points component's reference at the component named name ("" clears it). While component is
// loading (csLoading) the name waits for ResolvePendingReferences; otherwise it is looked up
// among the reference candidates (ignoring case), and a name none of them has, or a target of the wrong class,
// raises EPropertyError and changes nothing.
void WriteReferenceName(TComponent& component, const TPublishedProperty& property,
                        const std::string& name);
// Resolves the waiting names of formComponents' references among formComponents (by Name,
// ignoring case as the framework does) through the setters; a form loader calls it once every
// component is named, before Loaded.
// Returns one message per name no fitting component of the form has; those references stay
// as they were and stop waiting.
std::vector<std::string> ResolvePendingReferences(const std::vector<TComponent*>& formComponents);

// The components a reference written outside loading may name, for a referring component.
using TReferenceCandidates = std::function<std::vector<TComponent*>(TComponent& referrer)>;
// Replaces the candidates; the default is the components of the referrer's owner. A host that
// knows the form (the designer) installs its own; an empty function restores the default.
void SetReferenceCandidates(TReferenceCandidates candidates);

// Builds the records of class C's table from C's accessors (member pointers of C or of its
// bases, or callables taking C&), so a table reads as a table:
//   using P = vcl::TPublisher<TQvPanel>;
//   P::Integer("AnimationTime", 200, &TQvPanel::AnimationTime, &TQvPanel::SetAnimationTime)
template <std::derived_from<TComponent> C>
struct TPublisher {
  // A 32-bit integer property.
  template <class G, class S>
  static TPublishedProperty Integer(std::string name, std::int32_t def, G get, S set) {
    return Scalar(std::move(name), pkInteger, def, ToInt32(get), FromInt32<std::int32_t>(set));
  }
  // One field of the control's size constraints ("MinHeight"), published as the nested object's
  // property "Constraints.MinHeight", as forms store a nested object's properties; default 0.
  template <class G, class S>
  static TPublishedProperty Constraint(const std::string& field, G get, S set) {
    return Integer("Constraints." + field, 0,
                   [get](C& c) { return std::invoke(get, *c.Constraints()); },
                   [set](C& c, std::int32_t value) { std::invoke(set, *c.Constraints(), value); });
  }
  // A Boolean property.
  template <class G, class S>
  static TPublishedProperty Boolean(std::string name, bool def, G get, S set) {
    return Scalar(std::move(name), pkBoolean, def,
                  [get](C& c) -> TPropertyValue { return static_cast<bool>(std::invoke(get, c)); },
                  [set](C& c, const TPropertyValue& v) { std::invoke(set, c, std::get<bool>(v)); });
  }
  // A colour property (TColor).
  template <class G, class S>
  static TPublishedProperty Color(std::string name, TColor def, G get, S set) {
    return Scalar(std::move(name), pkColor, def, ToInt32(get), FromInt32<TColor>(set));
  }
  // An enumeration property; the getter returns the enumeration, the setter takes it.
  template <class E, class G, class S>
    requires std::is_enum_v<E>
  static TPublishedProperty Enumeration(std::string name, const TEnumType& type, E def, G get,
                                        S set) {
    TPublishedProperty p = Scalar(
        std::move(name), pkEnumeration, static_cast<std::int32_t>(def),
        [get](C& c) -> TPropertyValue { return static_cast<std::int32_t>(std::invoke(get, c)); },
        [set](C& c, const TPropertyValue& v) {
          std::invoke(set, c, static_cast<E>(std::get<std::int32_t>(v)));
        });
    p.Type = type;
    return p;
  }
  // A set property (vcl::Set); member i of type is bit i.
  template <class E, class B, class G, class S>
  static TPublishedProperty SetOf(std::string name, const TEnumType& type, vcl::Set<E, B> def,
                                  G get, S set) {
    TPublishedProperty p = Scalar(
        std::move(name), pkSet, static_cast<std::int32_t>(def.ToBits()),
        [get](C& c) -> TPropertyValue {
          return static_cast<std::int32_t>(std::invoke(get, c).ToBits());
        },
        [set](C& c, const TPropertyValue& v) {
          std::invoke(set, c, vcl::Set<E, B>::FromBits(static_cast<B>(std::get<std::int32_t>(v))));
        });
    p.Type = type;
    return p;
  }
  // A string property, its bytes in encoding.
  template <class G, class S>
  static TPublishedProperty String(std::string name, std::string def, G get, S set,
                                   TTextEncoding encoding = teUtf8) {
    TPublishedProperty p = Scalar(
        std::move(name), pkString, std::move(def),
        [get](C& c) -> TPropertyValue { return std::string(std::invoke(get, c)); },
        [set](C& c, const TPropertyValue& v) { std::invoke(set, c, std::get<std::string>(v)); });
    p.Encoding = encoding;
    return p;
  }
  // A string-list property (getter: the owned TStringList*, setter: copies one); def holds
  // the lines a fresh component has.
  template <class G, class S>
  static TPublishedProperty StringList(std::string name, std::vector<std::string> def, G get,
                                       S set, TTextEncoding encoding = teUtf8) {
    TPublishedProperty p = Object<TStringList>(std::move(name), pkStringList, get, set, [def] {
      auto lines = std::make_unique<TStringList>();
      for (const std::string& line : def) lines->Add(line);
      return lines;
    });
    p.Encoding = encoding;
    return p;
  }
  // A font property (getter: the owned TFont*, setter: copies one); newDefault makes the font
  // a fresh component has (a std::unique_ptr<TFont>).
  template <class G, class S, class D>
  static TPublishedProperty Font(std::string name, D newDefault, G get, S set) {
    return Object<TFont>(std::move(name), pkFont, get, set,
                         [newDefault] { return std::unique_ptr<TPersistent>(newDefault()); });
  }
  // A picture property (getter: the owned TPicture*, setter: copies one); empty default.
  template <class G, class S>
  static TPublishedProperty Picture(std::string name, G get, S set) {
    return Object<TPicture>(std::move(name), pkPicture, get, set,
                            [] { return std::make_unique<TPicture>(); });
  }
  // An event (a std::function member, or a callable returning one); default unassigned.
  template <class M>
  static TPublishedProperty Event(std::string name, M event) {
    return Scalar(std::move(name), pkEvent, false,
                  [event](C& c) -> TPropertyValue { return static_cast<bool>(std::invoke(event, c)); },
                  nullptr);
  }
  // A reference to a component of class T (getter returns T*, setter takes T*); default none.
  template <std::derived_from<TComponent> T, class G, class S>
  static TPublishedProperty Component(std::string name, G get, S set) {
    TPublishedProperty p = Scalar(
        std::move(name), pkComponent, static_cast<TComponent*>(nullptr),
        [get](C& c) -> TPropertyValue { return static_cast<TComponent*>(std::invoke(get, c)); },
        [set](C& c, const TPropertyValue& v) {
          std::invoke(set, c, dynamic_cast<T*>(std::get<TComponent*>(v)));
        });
    p.Accepts = [](TComponent& target) { return dynamic_cast<T*>(&target) != nullptr; };
    return p;
  }

private:
  template <class G, class S>
  static TPublishedProperty Scalar(std::string name, TPropertyKind kind, TPropertyValue def,
                                   G get, S set) {
    TPublishedProperty p;
    p.Name = std::move(name);
    p.Kind = kind;
    p.Default = std::move(def);
    p.Get = [get](TComponent& c) { return get(static_cast<C&>(c)); };
    if constexpr (!std::is_null_pointer_v<S>)
      p.Set = [set](TComponent& c, const TPropertyValue& v) { set(static_cast<C&>(c), v); };
    return p;
  }
  template <class G>
  static auto ToInt32(G get) {
    return [get](C& c) -> TPropertyValue { return static_cast<std::int32_t>(std::invoke(get, c)); };
  }
  template <class V, class S>
  static auto FromInt32(S set) {
    return [set](C& c, const TPropertyValue& v) {
      std::invoke(set, c, static_cast<V>(std::get<std::int32_t>(v)));
    };
  }
  template <class T, class G, class S, class D>
  static TPublishedProperty Object(std::string name, TPropertyKind kind, G get, S set, D newDefault) {
    TPublishedProperty p = Scalar(
        std::move(name), kind, static_cast<TPersistent*>(nullptr),
        [get](C& c) -> TPropertyValue { return static_cast<TPersistent*>(std::invoke(get, c)); },
        [set](C& c, const TPropertyValue& v) {
          std::invoke(set, c, dynamic_cast<T*>(std::get<TPersistent*>(v)));
        });
    p.NewDefault = newDefault;
    return p;
  }
};

} // namespace vcl
