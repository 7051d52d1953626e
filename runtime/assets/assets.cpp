// The table of built-in assets, filled by the generated sources while the package loads.
#include "assets.h"

#include <map>

namespace qvassets {

namespace {

// Made on first use, so that registrations from any source find it ready.
std::map<std::string_view, std::span<const std::uint8_t>>& Table() {
  static std::map<std::string_view, std::span<const std::uint8_t>> table;
  return table;
}

} // namespace

TAssetRegistration::TAssetRegistration(const char* name, const std::uint8_t* bytes,
                                       std::size_t size) {
  Table()[name] = {bytes, size};
}

std::span<const std::uint8_t> FindAsset(std::string_view name) {
  auto found = Table().find(name);
  return found == Table().end() ? std::span<const std::uint8_t>{} : found->second;
}

} // namespace qvassets
