// Writing through the records: values a property cannot take are refused and change nothing;
// component references by name, waiting for their target while a form loads.
#include "published_fixture.h"

#include <gtest/gtest.h>

using namespace publishedtest;

namespace {

// Looks the name up in the component's published class. A missing name is recorded as a failure
// that names it.
const vcl::TPublishedProperty& PropertyOf(vcl::TComponent& component, const char* name) {
  const vcl::TPublishedProperty* property = vcl::PublishedClassOf(component)->Find(name);
  EXPECT_NE(property, nullptr) << name;
  return *property;
}

// One write that must be refused: the component class to create, the property name, and the value
// to offer it.
struct RefusedCase {
  const char* name;
  const char* className;
  const char* property;
  vcl::TPropertyValue value;
};
// Makes gtest print the case name instead of the raw bytes of the struct.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// These objects are file-scope because the table below stores their addresses as values of the
// wrong persistent type.
vcl::TFont aFont;
vcl::TStringList someLines;

// Each value is either of the wrong kind for its property, or a number the names call out of
// range. The last row offers a boolean to an event.
const RefusedCase refusedCases[] = {
  {"EnumerationPastItsMembers", "TQvPanel", "ShadowType", std::int32_t{2}},
  {"NegativeEnumeration", "TQv3DManView", "ManType", std::int32_t{-1}},
  {"SetBitPastItsMembers", "TQvPanel", "Options", std::int32_t{4}},
  {"IntegerGivenAString", "TQvPanel", "AnimationTime", std::string("200")},
  {"BooleanGivenAnInteger", "TQvPanel", "Open", std::int32_t{0}},
  {"FontGivenAStringList", "TQvPanel", "CaptionFont", &someLines},
  {"NoFont", "TQv3DText", "Font", static_cast<vcl::TPersistent*>(nullptr)},
  {"StringListGivenAFont", "TQv3DText", "Text", &aFont},
  {"AnEvent", "TQvPanel", "OnClick", true},
};

// The parameter comes from TestWithParam, and the form comes from FormWithWorld.
struct Refused : testing::TestWithParam<RefusedCase>, FormWithWorld {};

TEST_P(Refused, RaisesPropertyErrorAndChangesNothing) {
  const RefusedCase& c = GetParam();
  vcl::TComponent* component = NewComponent(c.className, form);
  const vcl::TPublishedProperty& property = PropertyOf(*component, c.property);
  // The component is new, so after the throw an empty non-default list shows that the refused
  // write left every property as it was.
  EXPECT_THROW(vcl::WriteProperty(*component, property, c.value), vcl::EPropertyError);
  EXPECT_EQ(vcl::NonDefaultProperties(*component, *vcl::PublishedClassOf(*component)),
            std::vector<std::string>{});
}

// The case name becomes the test-name suffix. gtest needs each name to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Values, Refused, testing::ValuesIn(refusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A written set reaches the setter bit for bit; an emptied picture is the default again.
TEST(Values, SetsAndPicturesGoThroughTheSetters) {
  FormWithWorld f;
  auto* text = static_cast<qv3dtext::TQv3DText*>(NewComponent("TQv3DText", f.form));
  // The integer is taken as the set's raw bit pattern, and the test expects it to read back as
  // exactly these two members.
  vcl::WriteProperty(*text, PropertyOf(*text, "Effect"), std::int32_t{0x42});
  EXPECT_EQ(text->Effect(), (qv3dtext::TQv3DEffect{qv3dtext::qvRotateY, qv3dtext::qvSWars}));

  auto* wallpaper = static_cast<qvwallp::TQvWallPaper*>(NewComponent("TQvWallPaper", f.form));
  const vcl::TPublishedProperty& picture = PropertyOf(*wallpaper, "Picture");
  vcl::TBitmap bitmap;
  bitmap.SetSize(4, 5);
  vcl::TPicture source;
  source.SetGraphic(&bitmap);
  // A 4 x 5 bitmap goes in through a picture, and the wallpaper's picture reports a width of 4
  // afterwards.
  vcl::WriteProperty(*wallpaper, picture, &source);
  EXPECT_EQ(wallpaper->Picture()->Width(), 4);
  EXPECT_FALSE(vcl::IsDefault(*wallpaper, picture));
  // A null persistent empties the picture. Its graphic becomes null and the property counts as
  // default again.
  vcl::WriteProperty(*wallpaper, picture, static_cast<vcl::TPersistent*>(nullptr));
  EXPECT_EQ(wallpaper->Picture()->Graphic(), nullptr);
  EXPECT_TRUE(vcl::IsDefault(*wallpaper, picture));
}

// ---- References --------------------------------------------------------------------------

struct References : testing::Test, FormWithWorld {
  // Adds View1 beside the fixture's world, which the tests read back as "World1".
  References() : view(static_cast<qv3d::TQv3DView*>(NewComponent("TQv3DView", form))) {
    view->SetName("View1");
  }
  // The record is looked up on each call. Other views of the same class, such as secondView below,
  // share it.
  const vcl::TPublishedProperty& worldProperty() { return PropertyOf(*view, "World"); }
  // Takes a snapshot of the form at the time of the call, so a component created later appears
  // only in later snapshots.
  std::vector<vcl::TComponent*> formComponents() {
    std::vector<vcl::TComponent*> components;
    for (int i = 0; i < form.ComponentCount(); ++i) components.push_back(form.Components(i));
    return components;
  }
  qv3d::TQv3DView* view;
};

TEST_F(References, OutsideLoadingNameACandidateAtOnce) {
  // A lower-case name still finds World1 and reads back in the component's own spelling. Writing
  // an empty name clears the reference.
  vcl::WriteReferenceName(*view, worldProperty(), "world1");
  EXPECT_EQ(view->World(), world);
  EXPECT_EQ(vcl::ReadReferenceName(*view, worldProperty()), "World1");
  vcl::WriteReferenceName(*view, worldProperty(), "");
  EXPECT_EQ(view->World(), nullptr);
  EXPECT_EQ(vcl::ReadReferenceName(*view, worldProperty()), "");
}

TEST_F(References, OutsideLoadingRefuseAnUnknownNameOrAComponentOfAnotherClass) {
  vcl::WriteReferenceName(*view, worldProperty(), "World1");
  NewComponent("TQvPanel", form)->SetName("Panel1");
  // A name not on the form, a panel of another class, and the view itself are each refused, and
  // World keeps its earlier target.
  for (const char* name : {"NoSuchWorld", "Panel1", "View1"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(vcl::WriteReferenceName(*view, worldProperty(), name), vcl::EPropertyError);
    EXPECT_EQ(view->World(), world);
  }
}

TEST_F(References, InstalledCandidatesReplaceTheOwnersComponents) {
  vcl::TForm other(nullptr);
  auto* elsewhere = new qv3d::TQv3DWorld(&other);
  elsewhere->SetName("Elsewhere");
  // The installed function replaces the owner's components as the set of names that can be found,
  // so World1 is refused while it is in place. Passing nullptr restores lookup through the form.
  vcl::SetReferenceCandidates([&](vcl::TComponent&) { return std::vector<vcl::TComponent*>{elsewhere}; });
  EXPECT_THROW(vcl::WriteReferenceName(*view, worldProperty(), "World1"), vcl::EPropertyError);
  vcl::WriteReferenceName(*view, worldProperty(), "Elsewhere");
  EXPECT_EQ(view->World(), elsewhere);
  vcl::SetReferenceCandidates(nullptr);
  vcl::WriteReferenceName(*view, worldProperty(), "World1");
  EXPECT_EQ(view->World(), world);
}

// While loading, a name waits (and reads back) until the form's components are known; a world
// created after the view is found then.
TEST_F(References, WhileLoadingWaitForTheFormsComponents) {
  view->SetLoading(true);
  // While loading, the name is kept unresolved: World stays null, the name still reads back, and
  // the property is not default.
  vcl::WriteReferenceName(*view, worldProperty(), "Later");
  EXPECT_EQ(view->World(), nullptr);
  EXPECT_EQ(vcl::ReadReferenceName(*view, worldProperty()), "Later");
  EXPECT_FALSE(vcl::IsDefault(*view, worldProperty()));
  auto* later = new qv3d::TQv3DWorld(&form);
  later->SetName("Later");
  // The new snapshot includes Later, so the waiting name resolves and nothing is reported. The
  // second call at the end has nothing left to resolve.
  EXPECT_EQ(vcl::ResolvePendingReferences(formComponents()), std::vector<std::string>{});
  view->SetLoading(false);
  EXPECT_EQ(view->World(), later);
  EXPECT_EQ(vcl::ReadReferenceName(*view, worldProperty()), "Later");
  EXPECT_EQ(vcl::ResolvePendingReferences(formComponents()), std::vector<std::string>{});
}

TEST_F(References, WritingTheTargetItselfReplacesAWaitingName) {
  view->SetLoading(true);
  vcl::WriteReferenceName(*view, worldProperty(), "Later");
  // Writing the component itself drops the waiting name, so the resolve below reports nothing.
  // Writing the view into its own World is refused.
  vcl::WriteProperty(*view, worldProperty(), static_cast<vcl::TComponent*>(world));
  EXPECT_EQ(vcl::ReadReferenceName(*view, worldProperty()), "World1");
  EXPECT_EQ(vcl::ResolvePendingReferences(formComponents()), std::vector<std::string>{});
  EXPECT_EQ(view->World(), world);
  EXPECT_THROW(vcl::WriteProperty(*view, worldProperty(), static_cast<vcl::TComponent*>(view)),
               vcl::EPropertyError);
}

TEST_F(References, ANameTheFormDoesNotHaveIsReportedAndStopsWaiting) {
  view->SetLoading(true);
  vcl::WriteReferenceName(*view, worldProperty(), "Missing");
  // The unresolved name yields one message that holds both the referrer's "View1.World" and the
  // missing name. Afterwards the name no longer waits and reads back empty.
  std::vector<std::string> unresolved = vcl::ResolvePendingReferences(formComponents());
  ASSERT_EQ(unresolved.size(), 1u);
  EXPECT_NE(unresolved[0].find("View1.World"), std::string::npos);
  EXPECT_NE(unresolved[0].find("Missing"), std::string::npos);
  EXPECT_EQ(view->World(), nullptr);
  EXPECT_EQ(vcl::ReadReferenceName(*view, worldProperty()), "");
}

// Only the given form's references resolve; a referrer freed while waiting is forgotten.
TEST_F(References, ResolveOnlyTheGivenFormsAndForgetFreedReferrers) {
  // Both views on the second form wait for World1. The freed view is deleted before any resolve.
  vcl::TForm second(nullptr);
  auto* secondView = static_cast<qv3d::TQv3DView*>(NewComponent("TQv3DView", second));
  auto* freed = static_cast<qv3d::TQv3DView*>(NewComponent("TQv3DView", second));
  for (qv3d::TQv3DView* v : {secondView, freed}) {
    v->SetLoading(true);
    vcl::WriteReferenceName(*v, worldProperty(), "World1");
  }
  delete freed;
  // The first form's snapshot leaves secondView untouched: still null, and its name still waiting.
  // Resolving with secondView alone then reports one entry, none for the freed view.
  EXPECT_EQ(vcl::ResolvePendingReferences(formComponents()), std::vector<std::string>{});
  EXPECT_EQ(secondView->World(), nullptr);
  EXPECT_EQ(vcl::ReadReferenceName(*secondView, worldProperty()), "World1");
  EXPECT_EQ(vcl::ResolvePendingReferences({secondView}).size(), 1u);
}

} // namespace
