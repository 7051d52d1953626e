// Package start-up and shut-down: the units start in package order and stop in reverse, and the
// package is in the module list from its start-up to its shut-down.
#include <rtl/module_list.h>
#include <rtl/package.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> events;

constexpr vcl::TUnitEntry units[] = {
  {"first", [] { events.push_back("start first"); }, [] { events.push_back("stop first"); }},
  {"bookkeeping only", nullptr, nullptr},
  {"second", [] { events.push_back("start second"); }, nullptr},
  {"third", [] { events.push_back("start third"); }, [] { events.push_back("stop third"); }},
};

bool Registered(const vcl::TLibModule& wanted) {
  bool found = false;
  vcl::EnumModules([&](const vcl::TLibModule& module) {
    found = &module == &wanted;
    return !found;
  });
  return found;
}

TEST(Package, StartsItsUnitsInOrderAndStopsThemInReverse) {
  // A package's record lives in the package, as this one lives in the test program.
  static vcl::TLibModule module;
  events.clear();
  vcl::InitializePackage(module, units);
  EXPECT_EQ(events, (std::vector<std::string>{"start first", "start second", "start third"}));
  EXPECT_TRUE(Registered(module));
  EXPECT_NE(module.Instance, nullptr) << "the module holding the record";
  EXPECT_EQ(vcl::FindResourceHInstance(module.Instance), module.Instance);

  events.clear();
  vcl::FinalizePackage(module);
  EXPECT_EQ(events, (std::vector<std::string>{"stop third", "stop first"}));
  EXPECT_FALSE(Registered(module));
}

} // namespace
