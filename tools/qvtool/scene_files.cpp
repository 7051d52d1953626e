// Scene files as qvtool reads and writes them.
#include "scene_files.h"

#include "command_line.h"

#include <rtl/exceptions.h>
#include <rtl/file_stream.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace qvtool {

SceneKind SniffSceneKind(const std::string& path) {
  vcl::TFileStream file(path, vcl::fmOpenRead);
  unsigned char magic[2] = {};
  return file.Read(magic, 2) == 2 && magic[0] == 0x4D && magic[1] == 0x4D ? SceneKind::ThreeDS
                                                                          : SceneKind::QVV;
}

void CheckQVVVersion(vcl::TStream& file, const std::string& path) {
  if (file.Size() - file.Position() < 4 || vcl::ReadLE<std::int32_t>(file) != 1)
    throw vcl::EReadError(path + ": not a QVV scene (unknown format version)");
}

void LoadScene(qv3d::TQv3DWorld& world, const std::string& path) {
  const SceneKind kind = SniffSceneKind(path);
  if (kind == SceneKind::QVV) {
    vcl::TFileStream file(path, vcl::fmOpenRead);
    CheckQVVVersion(file, path);
  }
  try {
    if (kind == SceneKind::ThreeDS)
      world.Import3DS(path);
    else
      world.LoadFromFileQVV(path);
  } catch (const vcl::EReadError& e) {
    throw vcl::EReadError(path + ": " + e.what());
  } catch (const vcl::EZlibError& e) {
    throw vcl::EReadError(path + ": " + e.what());
  }
}

void CheckOutputIsNotInput(const std::string& in, const std::string& out) {
  std::error_code error;
  if (in != out && std::filesystem::equivalent(in, out, error))
    throw UsageError(out + " is the input file under another name; give the same path twice "
                           "to overwrite the input on purpose");
}

void SaveSceneQVV(qv3d::TQv3DWorld& world, const std::string& path) {
  const std::string temporary = path + ".qvtool-tmp";
  try {
    world.SaveToFileQVV(temporary);
  } catch (...) {
    std::remove(temporary.c_str());
    throw;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::string reason = std::strerror(errno);
    std::remove(temporary.c_str());
    throw vcl::EFCreateError("Cannot create file \"" + path + "\". " + reason);
  }
}

} // namespace qvtool
