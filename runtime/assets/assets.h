// Files built into the package as byte arrays, found by name: the package reads nothing of
// its own from disk at run time. qv_embed_asset in CMake adds one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace qvassets {

// The bytes of the asset built in under name, or an empty span when there is none.
std::span<const std::uint8_t> FindAsset(std::string_view name);

// Enters one asset into the table while the package loads; each generated source holds one.
struct TAssetRegistration {
  TAssetRegistration(const char* name, const std::uint8_t* bytes, std::size_t size);
};

} // namespace qvassets
