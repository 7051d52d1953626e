// Directory enumeration with attributes: FindFirst, FindNext and FindClose over a wildcard
// path, each entry giving its name and attributes.
//
// The attributes say on Linux what they say on Windows: a name beginning with "." is hidden
// ("." and ".." excepted), sockets, devices and pipes are system files, an entry the user may
// not write is read-only, and a symbolic link carries faSymLink besides the attributes of what
// it points to (faDirectory for a link to a folder; nothing else for a broken link).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vcl {

inline constexpr int faReadOnly = 0x01;
inline constexpr int faHidden = 0x02;
inline constexpr int faSysFile = 0x04;
inline constexpr int faVolumeID = 0x08;
inline constexpr int faDirectory = 0x10;
inline constexpr int faArchive = 0x20;
inline constexpr int faSymLink = 0x400;
// Every attribute a filter can name.
inline constexpr int faAnyFile = 0x1FF | faSymLink;

struct TFindState;

// One entry of an enumeration, and the enumeration's state between calls.
struct TSearchRec {
  std::string Name;
  int Attr = 0;
  std::int64_t Size = 0;
  std::shared_ptr<TFindState> FindHandle;
};

// Opens the folder of path ("folder/mask") and finds its first entry whose name matches the
// mask and whose attributes pass the filter: entries marked hidden, system, volume or
// directory pass only when attr names that mark. Returns 0 when an entry was found, else an
// errno code (ENOENT when none matched).
int FindFirst(const std::string& path, int attr, TSearchRec& rec);
// Finds the next matching entry; 0 when found, else an errno code.
int FindNext(TSearchRec& rec);
// Ends the enumeration; rec may be used again with FindFirst.
void FindClose(TSearchRec& rec);

// Whether name matches the wildcard mask ("*" any run, "?" one character), letters compared
// without case; a mask ending in ".*" also matches names without a dot, so "*.*" matches all.
bool MatchesMask(const std::string& name, const std::string& mask);

} // namespace vcl
