// Scene files as qvtool reads and writes them.
#include "scene_files.h"

#include "command_line.h"
#include "output_file.h"
#include "output_stream.h"
#include "progress.h"
#include "progress_stream.h"

#include <rtl/exceptions.h>
#include <rtl/file_stream.h>
#include <rtl/memory_stream.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace qvtool {

namespace {

// Checked before the library reads the header so that a short file gets a clear message.
constexpr std::int64_t kHeaderBytes = 8;  // the version word and the mesh count

// The name messages give the input by.
std::string InputName(const std::string& path) { return path == "-" ? "standard input" : path; }

// All of fd, for input that cannot be read twice (standard input, a pipe).
std::unique_ptr<vcl::TMemoryStream> ReadWhole(int fd, const std::string& name) {
  // Reads in 64 KiB blocks, retrying on EINTR, then rewinds to 0 so that sniffing and loading can
  // use Size and SetPosition as they would on a file.
  auto bytes = std::make_unique<vcl::TMemoryStream>();
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw vcl::EReadError("cannot read " + name + ": " + SystemReason(errno));
    if (n == 0) break;
    bytes->WriteBuffer(buffer, n);
  }
  bytes->SetPosition(0);
  return bytes;
}

// The stream of the input at path: a regular file where it lies, anything else read whole.
std::unique_ptr<vcl::TStream> OpenInput(const std::string& path) {
  // Standard input can only be read once, so it is held whole in memory.
  if (path == "-") return ReadWhole(STDIN_FILENO, InputName(path));
  struct stat info;
  if (::stat(path.c_str(), &info) != 0)
    throw vcl::EFOpenError("cannot open " + path + ": " + SystemReason(errno));
  // A folder is refused here with qvtool's own wording rather than left to the open call.
  if (S_ISDIR(info.st_mode)) throw vcl::EFOpenError("cannot open " + path + ": it is a folder");
  // Only a regular file is read in place; FIFOs and devices fall through and are read whole.
  if (S_ISREG(info.st_mode)) return std::make_unique<vcl::TFileStream>(path, vcl::fmOpenRead);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw vcl::EFOpenError("cannot open " + path + ": " + SystemReason(errno));
  auto bytes = ReadWhole(fd, path);
  ::close(fd);
  return bytes;
}

// A 3DS file starts with its main chunk; anything else is taken for a QVV scene.
SceneKind SniffSceneKind(vcl::TStream& stream) {
  unsigned char magic[2] = {};
  // magic starts zeroed; input shorter than 2 bytes counts as QVV and then fails the header check.
  const bool read = stream.Read(magic, 2) == 2;
  // Rewinds so the loader sees the header from byte 0.
  stream.SetPosition(0);
  // The two bytes are combined little-endian, with the first byte low.
  return read && (magic[0] | magic[1] << 8) == qv3d::Qv3DSMainChunk ? SceneKind::ThreeDS
                                                                     : SceneKind::QVV;
}

// The library's words for a record that stops short, in qvtool's.
std::string RecordFault(const vcl::EReadError& error) {
  const std::string said = error.what();
  // Only the library's generic short-read text is replaced; any other message passes through as it
  // is.
  return said == vcl::SReadError ? "the file ends inside it" : said;
}

std::int32_t ReadHeader(vcl::TStream& stream, const std::string& name) {
  // For example, a 5-byte file is refused here as shorter than the 8-byte header.
  if (stream.Size() - stream.Position() < kHeaderBytes)
    throw vcl::EReadError(name + ": not a QVV scene (shorter than the 8-byte header)");
  std::optional<std::int32_t> count;
  try {
    count = qv3d::QvReadSceneHeader(stream);
  } catch (const vcl::EReadError& e) {
    throw vcl::EReadError(name + ": " + e.what());
  }
  // An empty result from the header reader means a version it does not know.
  if (!count) throw vcl::EReadError(name + ": not a QVV scene (unknown format version)");
  return *count;
}

void LoadQVV(qv3d::TQv3DWorld& world, vcl::TStream& file, const std::string& name,
             const SceneReading& reading) {
  // The bar counts bytes of the file, and the ProgressStream reports the position after every
  // read, so it moves even inside one large mesh.
  ProgressBar bar("loading", file.Size());
  ProgressStream stream(file, [&](std::int64_t at) { bar.Show(at); });
  const std::int32_t count = ReadHeader(stream, name);
  if (reading.header) reading.header(SceneKind::QVV, count);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::string mesh = "mesh " + std::to_string(i + 1) + " of " + std::to_string(count);
    // Taken before the record is read, so the message can give the byte where the faulty record
    // begins.
    const std::int64_t start = stream.Position();
    auto* object = new qv3d::TQv3DObject(&world);
    try {
      object->LoadFromStream(stream);
    } catch (const vcl::EDecompressionError&) {
      throw vcl::EReadError(name + ": corrupt compressed data in " + mesh +
                            ", whose record starts at byte " + std::to_string(start));
    } catch (const vcl::EReadError& e) {
      // For example: "a.qvv: mesh 3 of 10, whose record starts at byte 1234: the file ends inside
      // it".
      throw vcl::EReadError(name + ": " + mesh + ", whose record starts at byte " +
                            std::to_string(start) + ": " + RecordFault(e));
    }
    if (reading.mesh) reading.mesh(i, *object);
  }
}

void Load3DS(qv3d::TQv3DWorld& world, const std::string& path, const SceneReading& reading) {
  // Import3DS reads from a path, so standard input or a non-regular file cannot be imported even
  // though its bytes were already read.
  if (path == "-" || !std::filesystem::is_regular_file(path))
    throw vcl::EReadError(InputName(path) + ": a 3DS file is read from a named file only");
  try {
    world.Import3DS(path);
  } catch (const vcl::EReadError& e) {
    throw vcl::EReadError(path + ": " + e.what());
  }
  if (reading.header) reading.header(SceneKind::ThreeDS, world.GetObjectsCount());
  // The reading.mesh test in the condition skips the loop when no mesh callback is set.
  for (std::int32_t i = 0; reading.mesh && i < world.GetObjectsCount(); ++i)
    reading.mesh(i, *world.GetObject(i));
}

} // namespace

void LoadScene(qv3d::TQv3DWorld& world, const std::string& path, const SceneReading& reading) {
  std::unique_ptr<vcl::TStream> input = OpenInput(path);
  if (SniffSceneKind(*input) == SceneKind::ThreeDS) {
    // Closes the sniffing stream before Import3DS opens the path again itself.
    input.reset();
    Load3DS(world, path, reading);
  } else {
    LoadQVV(world, *input, InputName(path), reading);
  }
}

void CheckOutputIsNotInput(const std::string& in, const std::string& out, bool writesScene) {
  if (in == "-" || out == "-") return;
  std::error_code error;
  // With an error_code, equivalent returns false when either path is missing, so an output that
  // does not yet exist passes.
  if (!std::filesystem::equivalent(in, out, error)) return;
  if (!writesScene)
    throw UsageError(out + " is the input file; writing it would destroy the scene");
  // For example, "a.qvv" and "./a.qvv" are refused, while "a.qvv" given twice is allowed for a
  // command that writes a scene.
  if (in != out)
    throw UsageError(out + " is the input file under another name; give the same path twice "
                           "to overwrite the input on purpose");
}

void SaveSceneQVV(qv3d::TQv3DWorld& world, OutputFile& out) {
  const std::int32_t count = world.GetObjectsCount();
  // The bar counts meshes, while its detail shows the bytes written so far as megabytes.
  ProgressBar bar("saving", count);
  std::int32_t saved = 0;
  // saved is captured by reference, so each report shows the meshes finished at that moment.
  ProgressStream stream(out.Stream(), [&](std::int64_t at) { bar.Show(saved, Megabytes(at)); });
  // Version then count, each a little-endian 32-bit word: the 8 bytes ReadHeader expects.
  vcl::WriteLE<std::int32_t>(stream, qv3d::QvSceneVersion);
  vcl::WriteLE<std::int32_t>(stream, count);
  for (; saved < count; ++saved) world.GetObject(saved)->SaveToStream(stream);
  // Commit runs only after every mesh is written; if any save throws, it is never reached.
  out.Commit();
}

} // namespace qvtool
