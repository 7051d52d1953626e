// TStringList: splitting text into lines, the text form, case-insensitive lookup, index
// errors and one OnChange per change.
#include "rtl/exceptions.h"
#include "rtl/memory_stream.h"
#include "rtl/string_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using vcl::TStringList;

// Reads every line through operator[] in index order.
std::vector<std::string> Lines(const TStringList& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
  return lines;
}

TStringList Listing(const std::string& text) {
  TStringList list;
  list.SetText(text);
  return list;
}

TEST(TStringList, SetTextSplitsAtEveryKindOfLineBreak) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  };
  // CR, LF and CR LF each end one line, and a final break adds no empty line. "a\r\r\n" is "a"
  // plus an empty line, because the lone CR ends "a". LF followed by CR is two breaks.
  const Case cases[] = {
      {"empty text", "", {}},
      {"no final break", "a\nb", {"a", "b"}},
      {"final LF ends the last line", "a\nb\n", {"a", "b"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"lone CR", "a\rb\r", {"a", "b"}},
      {"empty lines kept", "a\n\n\nb", {"a", "", "", "b"}},
      {"a lone break is one empty line", "\n", {""}},
      {"CR before CR LF", "a\r\r\n", {"a", ""}},
      {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
      {"spaces and NULs are content", std::string(" x\0y \n", 6), {std::string(" x\0y ", 5)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from "old line" shows that SetText replaces the content. Empty text leaves no lines
    // at all.
    TStringList list = Listing("old line");
    list.SetText(c.text);
    EXPECT_EQ(Lines(list), c.lines);
  }
}

TEST(TStringList, TextEndsEveryLineWithLF) {
  // CR LF breaks come back as LF, and every line, including the last, ends with LF. An empty list
  // gives empty text.
  EXPECT_EQ(Listing("a\r\n\r\nb").Text(), "a\n\nb\n");
  EXPECT_EQ(TStringList().Text(), "");
}

TEST(TStringList, IndexOfIgnoresAsciiCaseOnly) {
  // Matching is on the whole string, and the first match wins, so "alpha" finds 0, not 2, and
  // "alph" finds nothing. Bytes above 0x7F are compared exactly, so only the ASCII letters after
  // them fold.
  TStringList list = Listing("Alpha\nbeta\nALPHA\n\xC4pfel");
  EXPECT_EQ(list.IndexOf("alpha"), 0);
  EXPECT_EQ(list.IndexOf("BETA"), 1);
  EXPECT_EQ(list.IndexOf("alph"), -1);
  EXPECT_EQ(list.IndexOf("\xC4PFEL"), 3);
  EXPECT_EQ(list.IndexOf("\xE4pfel"), -1);
}

TEST(TStringList, IndexOutsideTheListRaisesEListError) {
  // With two lines, Strings, SetStrings and Delete accept 0..1, while Insert also accepts 2 and
  // appends there.
  TStringList list = Listing("a\nb");
  EXPECT_THROW(list.Strings(2), vcl::EListError);
  EXPECT_THROW(list[-1], vcl::EListError);
  EXPECT_THROW(list.SetStrings(2, "x"), vcl::EListError);
  EXPECT_THROW(list.Delete(-1), vcl::EListError);
  EXPECT_THROW(list.Insert(3, "x"), vcl::EListError);
  list.Insert(2, "c");
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TStringList, EachChangeRaisesOnChangeOnceAfterwards) {
  struct Case {
    const char* name;
    std::function<void(TStringList&)> change;
    std::vector<std::string> lines;
    int events;
  };
  // Declared outside the cases so the Assign lambdas can capture them by reference.
  TStringList other = Listing("x\ny");
  vcl::TPersistent notAList;
  // A Clear on an already empty list raises no event, so two Clears give 1. Assigning itself still
  // raises one. Assigning a non-string-list changes nothing and raises none, and so does a
  // rejected Delete.
  const Case cases[] = {
      {"Add", [](auto& l) { l.Add("c"); }, {"a", "b", "c"}, 1},
      {"Insert", [](auto& l) { l.Insert(0, "c"); }, {"c", "a", "b"}, 1},
      {"Delete", [](auto& l) { l.Delete(0); }, {"b"}, 1},
      {"SetStrings", [](auto& l) { l.SetStrings(1, "c"); }, {"a", "c"}, 1},
      {"Clear", [](auto& l) { l.Clear(); }, {}, 1},
      {"Clear twice", [](auto& l) { l.Clear(); l.Clear(); }, {}, 1},
      {"SetText", [](auto& l) { l.SetText("1\n2\n3"); }, {"1", "2", "3"}, 1},
      {"Assign a string list", [&](auto& l) { l.Assign(&other); }, {"x", "y"}, 1},
      {"Assign itself", [](auto& l) { l.Assign(&l); }, {"a", "b"}, 1},
      {"Assign something else", [&](auto& l) { l.Assign(&notAList); }, {"a", "b"}, 0},
      {"LoadFromStream",
       [](auto& l) {
         vcl::TMemoryStream stream;
         stream.WriteBuffer("1\n2", 3);
         stream.SetPosition(0);
         l.LoadFromStream(stream);
       },
       {"1", "2"}, 1},
      {"failed Delete", [](auto& l) { EXPECT_THROW(l.Delete(2), vcl::EListError); }, {"a", "b"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TStringList list = Listing("a\nb");
    int events = 0;
    // The handler checks the sender and that the lines are already final, so OnChange must fire
    // only after the change is complete.
    list.OnChange = [&](vcl::TObject* sender) {
      EXPECT_EQ(sender, &list);
      EXPECT_EQ(Lines(list), c.lines) << "raised before the change was complete";
      ++events;
    };
    c.change(list);
    EXPECT_EQ(Lines(list), c.lines);
    EXPECT_EQ(events, c.events);
  }
}

TEST(TStringList, LoadFromStreamReadsFromThePositionToTheEnd) {
  vcl::TMemoryStream stream;
  stream.WriteBuffer("skip\nx\r\ny", 9);
  // Position 5 skips "skip\n", leaving "x\r\ny" to be split.
  stream.SetPosition(5);
  TStringList list;
  list.LoadFromStream(stream);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"x", "y"}));
}

TEST(TStringList, SaveToStreamWritesTheText) {
  vcl::TMemoryStream stream;
  // The stream receives the Text form, with CR LF turned into LF and a final LF added.
  Listing("a\r\nb").SaveToStream(stream);
  const auto* bytes = reinterpret_cast<const char*>(stream.Memory());
  EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(stream.Size())), "a\nb\n");
}

} // namespace
