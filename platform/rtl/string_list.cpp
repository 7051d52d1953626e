// TStringList: an ordered list of 8-bit strings that raises OnChange once per change, with
// the framework's text form (one line break after every line) for streams and files.
#include "string_list.h"

#include "exceptions.h"
#include "file_stream.h"
#include "list.h"

#include <algorithm>

namespace vcl {

namespace {

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameText(const std::string& a, const std::string& b) {
  return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// Splits text into lines at CR LF, LF or CR; a final line break ends the last line rather
// than starting an empty one.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Reads from the position to the end in bounded pieces, so a stream that misstates its
// size cannot make us allocate for it.
std::string ReadRest(TStream& stream) {
  std::string text;
  std::vector<char> piece(64 * 1024);
  for (std::int64_t n; (n = stream.Read(piece.data(), std::ssize(piece))) > 0;)
    text.append(piece.data(), static_cast<std::size_t>(n));
  return text;
}

void CheckIndex(int index, int count) {
  if (index < 0 || index >= count) ListIndexError(index);
}

} // namespace

int TStringList::Add(const std::string& s) {
  strings_.push_back(s);
  Changed();
  return Count() - 1;
}

void TStringList::Insert(int index, const std::string& s) {
  if (index < 0 || index > Count()) ListIndexError(index);
  strings_.insert(strings_.begin() + index, s);
  Changed();
}

void TStringList::Delete(int index) {
  CheckIndex(index, Count());
  strings_.erase(strings_.begin() + index);
  Changed();
}

void TStringList::Clear() {
  if (strings_.empty()) return;
  strings_.clear();
  Changed();
}

int TStringList::IndexOf(const std::string& s) const {
  const auto found =
      std::ranges::find_if(strings_, [&](const std::string& t) { return SameText(s, t); });
  return found == strings_.end() ? -1 : static_cast<int>(found - strings_.begin());
}

const std::string& TStringList::Strings(int index) const {
  CheckIndex(index, Count());
  return strings_[static_cast<std::size_t>(index)];
}

void TStringList::SetStrings(int index, const std::string& s) {
  CheckIndex(index, Count());
  strings_[static_cast<std::size_t>(index)] = s;
  Changed();
}

std::string TStringList::Text() const {
  std::string text;
  for (const std::string& s : strings_) text.append(s).push_back('\n');
  return text;
}

void TStringList::SetText(const std::string& text) {
  strings_ = SplitLines(text);
  Changed();
}

void TStringList::Assign(TPersistent* source) {
  const auto* list = dynamic_cast<const TStringList*>(source);
  if (!list) return TPersistent::Assign(source);
  strings_ = list->strings_;
  Changed();
}

void TStringList::LoadFromStream(TStream& stream) {
  SetText(ReadRest(stream));
}

void TStringList::SaveToStream(TStream& stream) const {
  const std::string text = Text();
  stream.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
}

void TStringList::LoadFromFile(const std::string& fileName) {
  TFileStream file(fileName, fmOpenRead);
  LoadFromStream(file);
}

void TStringList::SaveToFile(const std::string& fileName) const {
  TFileStream file(fileName, fmCreate);
  SaveToStream(file);
}

void TStringList::Changed() {
  if (OnChange) OnChange(this);
}

} // namespace vcl
