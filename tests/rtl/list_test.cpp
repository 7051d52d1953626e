// TList: index errors in the framework's wording, and removal of the first occurrence.
#include "rtl/exceptions.h"
#include "rtl/list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using vcl::TList;

struct Item {};

// Each case runs on a fresh list with Count 2, so index 2 is one past Items and Delete, while
// Insert still accepts 2 (see InsertAtCountAppends) and first fails at 3.
TEST(TList, IndexOutsideTheListRaisesEListErrorNamingTheIndex) {
  struct Case {
    const char* name;
    std::function<void(TList<Item>&)> act;
    const char* message;
  };
  Item extra;
  const Case cases[] = {
      {"Items far past the end", [](auto& l) { l.Items(5); }, "List index out of bounds (5)"},
      {"Items at Count", [](auto& l) { l.Items(2); }, "List index out of bounds (2)"},
      {"operator[] negative", [](auto& l) { l[-1]; }, "List index out of bounds (-1)"},
      {"Delete at Count", [](auto& l) { l.Delete(2); }, "List index out of bounds (2)"},
      {"Insert past Count", [&](auto& l) { l.Insert(3, &extra); }, "List index out of bounds (3)"},
      {"Insert negative", [&](auto& l) { l.Insert(-1, &extra); }, "List index out of bounds (-1)"},
  };
  Item a, b;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TList<Item> list;
    list.Add(&a);
    list.Add(&b);
    try {
      c.act(list);
      // ADD_FAILURE, unlike FAIL, does not return from the test, so the remaining cases still run.
      ADD_FAILURE() << "no EListError";
    } catch (const vcl::EListError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // A rejected index must leave the list as it was, with both items still in it.
    EXPECT_EQ(list.Count(), 2);
  }
}

TEST(TList, FirstAndLastOfAnEmptyListRaise) {
  TList<Item> list;
  EXPECT_THROW(list.First(), vcl::EListError);
  EXPECT_THROW(list.Last(), vcl::EListError);
}

TEST(TList, RemoveTakesOutOnlyTheFirstOccurrence) {
  Item a, b;
  TList<Item> list;
  list.Add(&a);
  list.Add(&b);
  list.Add(&a);
  // Remove returns the index of the first match (0). The second &a, formerly at index 2, moves
  // down to index 1.
  EXPECT_EQ(list.Remove(&a), 0);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list[0], &b);
  EXPECT_EQ(list[1], &a);
  Item absent;
  // An item that is not in the list gives -1 and removes nothing.
  EXPECT_EQ(list.Remove(&absent), -1);
  EXPECT_EQ(list.Count(), 2);
}

TEST(TList, InsertAtCountAppends) {
  Item a, b;
  TList<Item> list;
  list.Insert(0, &a);
  list.Insert(1, &b);
  EXPECT_EQ(list.First(), &a);
  EXPECT_EQ(list.Last(), &b);
}

} // namespace
