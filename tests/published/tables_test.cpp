// The six classes' published-property tables: their names in published order, found by class
// and by name; a fresh component differs in nothing, and writing one property a value other
// than its default through its record makes exactly that property differ.
#include "published_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

using namespace publishedtest;

namespace {

using Names = std::vector<std::string>;

// What TQv3DBase publishes that the framework has, after each OpenGL control's own list.
const Names BaseNames{"Align",   "Enabled",    "Visible",     "TabStop",    "OnClick",
                      "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"};
// The camera properties come first in the view's and the text's lists, and after the man view's
// own six.
const Names CameraNames{"Color", "Distance", "TranslateX", "TranslateY", "RotateX", "RotateY", "RotateZ"};

// Concatenates the parts in order and keeps duplicates.
Names Join(std::initializer_list<Names> parts) {
  Names all;
  for (const Names& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

struct TableCase {
  const char* className;
  Names names;
};
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.className; }

// Each list is in published order. Sub-properties appear as dotted names such as
// "Constraints.MaxHeight".
const TableCase tableCases[] = {
  {"TQv3DWorld", {"MaxVertices", "RunVertices"}},
  {"TQv3DView",
   Join({CameraNames,
         {"World", "MouseInteract", "OnBeginChanging", "OnEndChanging", "UseMaxVertices",
          "RenderFilled", "VisibleSelection"},
         BaseNames})},
  {"TQv3DManView",
   Join({{"ManType", "FileName", "ManColor", "SelectionColor", "MaxVertices", "RunVertices"},
         CameraNames,
         {"MouseInteract", "OnBeginChanging", "OnEndChanging", "RenderFilled", "VisibleSelection"},
         BaseNames})},
  {"TQv3DText",
   Join({CameraNames,
         {"Font", "Text", "AnimationPeriod", "Effect", "AnimationStep", "CurrentLine",
          "MainEffect", "OnReset", "Extrusion", "Quality"},
         BaseNames})},
  {"TQvPanel",
   {"AnimationTime", "Options", "ShadowSize", "ShadowType", "ButtonType", "Open", "HotCaption",
    "OnUserChange", "CaptionFont", "Align", "Alignment", "AutoSize", "BevelInner", "BevelOuter",
    "BevelWidth", "BiDiMode", "Caption", "Color", "Constraints.MaxHeight", "Constraints.MaxWidth",
    "Constraints.MinHeight", "Constraints.MinWidth", "Enabled", "FullRepaint", "Font", "Locked",
    "TabStop", "Visible", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"}},
  {"TQvWallPaper",
   {"Picture", "Align", "Constraints.MaxHeight", "Constraints.MaxWidth", "Constraints.MinHeight",
    "Constraints.MinWidth", "Enabled", "Visible", "OnClick", "OnDblClick", "OnMouseDown",
    "OnMouseMove", "OnMouseUp"}},
};

// Names in the table's order, one for each record.
Names NamesOf(const vcl::TPublishedClass& table) {
  Names names;
  for (const vcl::TPublishedProperty& property : table.Properties()) names.push_back(property.Name);
  return names;
}

struct Tables : testing::TestWithParam<TableCase>, FormWithWorld {};

// A class must be found both by name and through a fresh component of that class, and both ways
// must give the same table pointer.
TEST_P(Tables, ListThePublishedNamesInOrderAndAreFoundByClassAndName) {
  const TableCase& c = GetParam();
  const vcl::TPublishedClass* table = vcl::FindPublishedClass(c.className);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->ClassName(), c.className);
  EXPECT_EQ(NamesOf(*table), c.names);
  vcl::TComponent* component = NewComponent(c.className, form);
  EXPECT_EQ(vcl::PublishedClassOf(*component), table);
}

// A freshly made component must match every default in its table.
TEST_P(Tables, FreshComponentDiffersInNothing) {
  vcl::TComponent* component = NewComponent(GetParam().className, form);
  EXPECT_EQ(vcl::NonDefaultProperties(*component, *vcl::PublishedClassOf(*component)), Names{});
}

// ---- One non-default write per property ------------------------------------------------------

// Assigns a do-nothing handler to the event named name; events have no setter in the tables.
const std::map<std::string, std::function<void(vcl::TComponent&)>> eventAssigners{
  {"OnClick", [](vcl::TComponent& c) { dynamic_cast<vcl::TControl&>(c).OnClick = [](vcl::TObject*) {}; }},
  {"OnDblClick", [](vcl::TComponent& c) { dynamic_cast<vcl::TControl&>(c).OnDblClick = [](vcl::TObject*) {}; }},
  {"OnMouseDown", [](vcl::TComponent& c) {
     // A mouse handler takes the button, shift state and coordinates. Assigning any handler is
     // enough to make the event differ from its default.
     dynamic_cast<vcl::TControl&>(c).OnMouseDown = [](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {};
   }},
  {"OnMouseMove", [](vcl::TComponent& c) {
     dynamic_cast<vcl::TControl&>(c).OnMouseMove = [](vcl::TObject*, vcl::TShiftState, int, int) {};
   }},
  {"OnMouseUp", [](vcl::TComponent& c) {
     dynamic_cast<vcl::TControl&>(c).OnMouseUp = [](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {};
   }},
  {"OnBeginChanging", [](vcl::TComponent& c) { dynamic_cast<qv3d::TQvCustom3DView&>(c).OnBeginChanging = [](vcl::TObject*) {}; }},
  {"OnEndChanging", [](vcl::TComponent& c) { dynamic_cast<qv3d::TQvCustom3DView&>(c).OnEndChanging = [](vcl::TObject*) {}; }},
  {"OnReset", [](vcl::TComponent& c) { dynamic_cast<qv3dtext::TQv3DText&>(c).OnReset = [](vcl::TObject*) {}; }},
  {"OnUserChange", [](vcl::TComponent& c) { dynamic_cast<qvpan::TQvPanel&>(c).OnUserChange = [](vcl::TObject*) {}; }},
};

// Properties that can differ only once another one does: a fresh text has one line, and every
// line number comes back to 0 modulo one.
const std::map<std::string, std::function<void(vcl::TComponent&)>> preparations{
  {"CurrentLine", [](vcl::TComponent& c) {
     vcl::TStringList lines;
     for (const char* line : {"one", "two", "three", "four"}) lines.Add(line);
     dynamic_cast<qv3dtext::TQv3DText&>(c).SetText(&lines);
   }},
};

// Writes property a value other than its default through its record.
void WriteNonDefault(vcl::TComponent& component, const vcl::TPublishedProperty& property) {
  // Picks, for each kind, a value that surely differs from the default.
  const vcl::TPropertyValue& def = property.Default;
  switch (property.Kind) {
  case vcl::pkInteger:
    vcl::WriteProperty(component, property, std::get<std::int32_t>(def) + 3);
    break;
  case vcl::pkBoolean:
    vcl::WriteProperty(component, property, !std::get<bool>(def));
    break;
  case vcl::pkColor:
    // Red, unless the default is already red; then blue.
    vcl::WriteProperty(component, property, std::get<std::int32_t>(def) == vcl::clRed ? vcl::clBlue : vcl::clRed);
    break;
  case vcl::pkEnumeration: {
    auto members = static_cast<std::int32_t>(property.Type.Members.size());
    // The next member, wrapping around: with 8 members, a default of 7 gives 0.
    vcl::WriteProperty(component, property, (std::get<std::int32_t>(def) + 1) % members);
    break;
  }
  case vcl::pkSet:
    // Toggles bit 0: an empty set becomes 1, and 3 becomes 2.
    vcl::WriteProperty(component, property, std::get<std::int32_t>(def) ^ 1);
    break;
  case vcl::pkString:
    // An empty default becomes "x".
    vcl::WriteProperty(component, property, std::get<std::string>(def) + "x");
    break;
  case vcl::pkStringList: {
    // A fresh copy of the default with one line added; it is freed when the case ends, after the
    // write.
    std::unique_ptr<vcl::TPersistent> lines = property.NewDefault();
    static_cast<vcl::TStringList&>(*lines).Add("More");
    vcl::WriteProperty(component, property, lines.get());
    break;
  }
  case vcl::pkFont: {
    std::unique_ptr<vcl::TPersistent> font = property.NewDefault();
    static_cast<vcl::TFont&>(*font).SetName("Courier New");
    vcl::WriteProperty(component, property, font.get());
    break;
  }
  case vcl::pkPicture: {
    // A 3×2 bitmap differs from the empty default picture.
    vcl::TBitmap bitmap;
    bitmap.SetSize(3, 2);
    vcl::TPicture picture;
    picture.SetGraphic(&bitmap);
    vcl::WriteProperty(component, property, &picture);
    break;
  }
  case vcl::pkEvent:
    // at throws std::out_of_range for an event that has no assigner above.
    eventAssigners.at(property.Name)(component);
    break;
  case vcl::pkComponent:
    // Resolved against the fixture's world named "World1".
    vcl::WriteReferenceName(component, property, "World1");
    break;
  }
}

// before with name added at its place in the table.
Names WithName(const vcl::TPublishedClass& table, Names before, const std::string& name) {
  before.push_back(name);
  Names ordered;
  for (const std::string& n : NamesOf(table))
    if (std::ranges::find(before, n) != before.end()) ordered.push_back(n);
  return ordered;
}

// Each property gets a fresh component, so earlier writes do not pile up.
TEST_P(Tables, EachNonDefaultWriteMakesExactlyThatPropertyDiffer) {
  const vcl::TPublishedClass& table = *vcl::FindPublishedClass(GetParam().className);
  for (const vcl::TPublishedProperty& property : table.Properties()) {
    SCOPED_TRACE(property.Name);
    vcl::TComponent* component = NewComponent(GetParam().className, form);
    if (preparations.contains(property.Name)) preparations.at(property.Name)(*component);
    // Taken after the preparation, so whatever the preparation already changed, such as Text,
    // counts as expected.
    Names before = vcl::NonDefaultProperties(*component, table);
    WriteNonDefault(*component, property);
    EXPECT_FALSE(vcl::IsDefault(*component, property));
    EXPECT_EQ(vcl::NonDefaultProperties(*component, table), WithName(table, before, property.Name));
    // Events are left out of the reset check, since their records have no setter.
    if (property.Kind != vcl::pkEvent) {
      vcl::ResetProperty(*component, property);
      EXPECT_EQ(vcl::NonDefaultProperties(*component, table), before) << "after ResetProperty";
    }
    // The component is freed before the next property's component is made.
    delete component;
  }
}

// Each test instance is named after its class.
INSTANTIATE_TEST_SUITE_P(Classes, Tables, testing::ValuesIn(tableCases),
                         [](const auto& info) { return std::string(info.param.className); });

} // namespace
