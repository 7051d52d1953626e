// vcl::TStringList: the framework's ordered list of 8-bit strings, with change events.
#pragma once

#include "persistent.h"
#include "stream.h"

#include <string>
#include <vector>

namespace vcl {

class TStringList : public TPersistent {
public:
  int Add(const std::string& s);
  void Insert(int index, const std::string& s);
  void Delete(int index);
  void Clear();
  // Index of the first string equal to s (case-insensitive, as the framework compares), or -1.
  int IndexOf(const std::string& s) const;
  int Count() const { return static_cast<int>(strings_.size()); }
  // Indexed access; an index outside 0..Count-1 raises EListError.
  const std::string& Strings(int index) const;
  void SetStrings(int index, const std::string& s);
  const std::string& operator[](int index) const { return Strings(index); }
  // All lines, each followed by a line break; SetText splits at CR LF, LF or CR.
  std::string Text() const;
  void SetText(const std::string& text);
  // Copies the lines of another string list; other sources are ignored.
  void Assign(TPersistent* source) override;
  void LoadFromStream(TStream& stream);
  void SaveToStream(TStream& stream) const;
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;

  // Raised after every change of the lines, with this list as sender.
  TNotifyEvent OnChange;

private:
  void Changed();
  std::vector<std::string> strings_;
};

} // namespace vcl
