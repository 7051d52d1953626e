// A 3DS file is nested chunks: a 16-bit id and a 32-bit length that counts the chunk's own
// header. The marker needs only the main chunk, the editor chunk and one named triangle mesh.
#include "figure_marker.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

class Chunks {
public:
  void Begin(std::uint16_t id) {
    open_.push_back(bytes_.size());
    U16(id);
    U32(0);
  }
  void End() {
    const std::size_t start = open_.back();
    open_.pop_back();
    const auto length = static_cast<std::uint32_t>(bytes_.size() - start);
    for (int i = 0; i < 4; ++i) bytes_[start + 2 + i] = static_cast<char>(length >> (8 * i));
  }
  void U16(std::uint16_t v) {
    bytes_.push_back(static_cast<char>(v));
    bytes_.push_back(static_cast<char>(v >> 8));
  }
  void U32(std::uint32_t v) {
    U16(static_cast<std::uint16_t>(v));
    U16(static_cast<std::uint16_t>(v >> 16));
  }
  void F32(float v) {
    std::uint32_t bits;
    static_assert(sizeof bits == sizeof v);
    __builtin_memcpy(&bits, &v, 4);
    U32(bits);
  }
  void Name(const char* name) {
    for (; *name; ++name) bytes_.push_back(*name);
    bytes_.push_back('\0');
  }
  const std::vector<char>& Bytes() const { return bytes_; }

private:
  std::vector<char> bytes_;
  std::vector<std::size_t> open_;
};

// Corners of the octahedron, and its faces counter-clockwise seen from outside.
constexpr float kVertices[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0},
                                   {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
constexpr std::uint16_t kFaces[8][3] = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4},
                                        {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};

} // namespace

void WriteMarker3DS(const std::string& path) {
  Chunks c;
  c.Begin(0x4D4D);                // main
  c.Begin(0x3D3D);                // editor data
  c.Begin(0x4000);                // named object
  c.Name("marker");
  c.Begin(0x4100);                // triangle mesh
  c.Begin(0x4110);                // vertex list
  c.U16(6);
  for (const auto& v : kVertices)
    for (float f : v) c.F32(f);
  c.End();
  c.Begin(0x4120);                // face list: three corners and a flag word each
  c.U16(8);
  for (const auto& f : kFaces) {
    for (std::uint16_t i : f) c.U16(i);
    c.U16(7);
  }
  c.End();
  c.End();
  c.End();
  c.End();
  c.End();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(c.Bytes().data(), static_cast<std::streamsize>(c.Bytes().size()));
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}
