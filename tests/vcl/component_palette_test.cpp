// The palette registry: pages keep the order they were first named in, classes the order they
// were registered in, a class registered again stays where it is, and each class creates its
// own kind of component and names it.
#include <rtl/component_class.h>
#include <vcl/component_palette.h>

#include <gtest/gtest.h>

#include <memory>

using namespace vcl;

namespace palette_test {

// Three empty component classes that differ only in type, each taking TComponent's constructors.
class TFirst : public TComponent { using TComponent::TComponent; };
class TSecond : public TComponent { using TComponent::TComponent; };
class TThird : public TComponent { using TComponent::TComponent; };

// Collects a page's class names in the order the page holds them.
std::vector<std::string> ClassNames(const TPalettePage& page) {
  std::vector<std::string> names;
  for (const TComponentClass& componentClass : page.Classes) names.push_back(componentClass.ClassName());
  return names;
}

// Answers null when no page has that name, which the test uses to show that a page was never
// created.
const TPalettePage* FindPage(const std::vector<TPalettePage>& pages, const std::string& name) {
  for (const TPalettePage& page : pages)
    if (page.Name == name) return &page;
  return nullptr;
}

// TSecond stays first on A despite being named again. TFirst, already on A, is not added to B, and
// C gets nothing new, so it never appears.
TEST(Palette, KeepsPagesAndClassesInOrderAndRegistersAClassOnce) {
  RegisterComponents("Palette test A", {ClassOf<TSecond>()});
  RegisterComponents("Palette test B", {ClassOf<TThird>()});
  RegisterComponents("Palette test A", {ClassOf<TFirst>(), ClassOf<TSecond>()});
  RegisterComponents("Palette test B", {ClassOf<TFirst>()});
  RegisterComponents("Palette test C", {ClassOf<TThird>()});

  const auto pages = PalettePages();
  const TPalettePage* a = FindPage(pages, "Palette test A");
  const TPalettePage* b = FindPage(pages, "Palette test B");
  ASSERT_TRUE(a && b);
  // Both point into the same vector, so a lower address means page A comes first.
  EXPECT_LT(a, b);
  EXPECT_EQ(ClassNames(*a), (std::vector<std::string>{"TSecond", "TFirst"}));
  EXPECT_EQ(ClassNames(*b), (std::vector<std::string>{"TThird"}));
  EXPECT_EQ(FindPage(pages, "Palette test C"), nullptr) << "a page with nothing new on it";
}

TEST(Palette, ClassReferencesCreateAndNameTheirClass) {
  const TComponentClass second = ClassOf<TSecond>();
  EXPECT_EQ(second.ClassName(), "TSecond");
  EXPECT_EQ(second, ClassOf<TSecond>());
  EXPECT_FALSE(second == ClassOf<TFirst>());

  TComponent owner(nullptr);
  // Create builds the referenced class, not a plain TComponent, and gives it the owner passed in.
  TComponent* created = second.Create(&owner);
  EXPECT_NE(dynamic_cast<TSecond*>(created), nullptr);
  EXPECT_EQ(created->Owner(), &owner);
}

TEST(Palette, AClassWithoutABitmapInAnyPackageHasNoPaletteImage) {
  EXPECT_EQ(PaletteBitmap(ClassOf<TFirst>()), nullptr);
}

} // namespace palette_test
