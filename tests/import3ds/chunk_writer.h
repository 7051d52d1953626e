// A tiny 3DS writer for fixtures, seed corpora and benchmarks: chunks nest by construction
// and get their lengths when they close; Mesh3DS writes a named triangle mesh the way
// exporters lay it out.
#pragma once

#include <qv3d/scene_format.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace test3ds {

using Bytes = std::vector<unsigned char>;

class ChunkWriter {
public:
  // Opens a chunk; its length is filled in by the matching End.
  ChunkWriter& Begin(std::uint16_t id) {
    open_.push_back(bytes_.size());
    return U16(id).U32(0);
  }
  ChunkWriter& End() {
    const std::size_t start = open_.back();
    open_.pop_back();
    const auto length = std::uint32_t(bytes_.size() - start);
    for (int i = 0; i < 4; ++i) bytes_[start + 2 + i] = std::uint8_t(length >> (8 * i));
    return *this;
  }
  // A header with a length of one's choosing and nothing after it.
  ChunkWriter& Header(std::uint16_t id, std::uint32_t length) { return U16(id).U32(length); }

  ChunkWriter& U8(std::uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  ChunkWriter& U16(std::uint16_t v) { return U8(std::uint8_t(v)).U8(std::uint8_t(v >> 8)); }
  ChunkWriter& U32(std::uint32_t v) { return U16(std::uint16_t(v)).U16(std::uint16_t(v >> 16)); }
  ChunkWriter& F32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return U32(bits);
  }
  // count zero bytes.
  ChunkWriter& Raw(std::size_t count) {
    bytes_.resize(bytes_.size() + count);
    return *this;
  }
  // The characters and the terminating zero.
  ChunkWriter& Name(const std::string& name) {
    for (char c : name) U8(std::uint8_t(c));
    return U8(0);
  }

  // Offset of the next byte.
  std::size_t Size() const { return bytes_.size(); }
  const Bytes& bytes() const { return bytes_; }

private:
  Bytes bytes_;
  std::vector<std::size_t> open_;
};

inline constexpr std::uint16_t kMain = qv3d::Qv3DSMainChunk;
inline constexpr std::uint16_t kEditor = 0x3D3D;
inline constexpr std::uint16_t kNamedObject = 0x4000;
inline constexpr std::uint16_t kTriMesh = 0x4100;
inline constexpr std::uint16_t kVertexList = 0x4110;
inline constexpr std::uint16_t kFaceList = 0x4120;
inline constexpr std::uint16_t kMaterialGroup = 0x4130;
inline constexpr std::uint16_t kSmoothing = 0x4150;

struct Mesh3DS {
  std::string name;
  std::vector<std::array<float, 3>> vertices;
  std::vector<std::array<std::uint16_t, 3>> faces;
  std::vector<std::uint32_t> masks;  // none: no smoothing chunk
};

inline void WriteVertexList(ChunkWriter& w, const Mesh3DS& mesh) {
  w.Begin(kVertexList).U16(std::uint16_t(mesh.vertices.size()));
  for (const auto& v : mesh.vertices) w.F32(v[0]).F32(v[1]).F32(v[2]);
  w.End();
}

// Faces, then a material group and the smoothing masks as the face list's sub-chunks.
inline void WriteFaceList(ChunkWriter& w, const Mesh3DS& mesh) {
  w.Begin(kFaceList).U16(std::uint16_t(mesh.faces.size()));
  for (const auto& f : mesh.faces) w.U16(f[0]).U16(f[1]).U16(f[2]).U16(7);
  w.Begin(kMaterialGroup).Name("Default").U16(1).U16(0).End();
  if (!mesh.masks.empty()) {
    w.Begin(kSmoothing);
    for (std::uint32_t m : mesh.masks) w.U32(m);
    w.End();
  }
  w.End();
}

inline void WriteNamedObject(ChunkWriter& w, const Mesh3DS& mesh) {
  w.Begin(kNamedObject).Name(mesh.name).Begin(kTriMesh);
  WriteVertexList(w, mesh);
  WriteFaceList(w, mesh);
  w.End().End();
}

// A whole file: version, editor data with the objects, an empty key-frame chunk.
inline Bytes File3DS(const std::vector<Mesh3DS>& meshes) {
  ChunkWriter w;
  w.Begin(kMain).Begin(0x0002).U32(3).End().Begin(kEditor);
  for (const Mesh3DS& mesh : meshes) WriteNamedObject(w, mesh);
  w.End().Begin(0xB000).End().End();
  return w.bytes();
}

} // namespace test3ds
