// Reading a scene from a QVV or 3DS file (or a QVV stream on standard input) with messages
// that name the file, the mesh and the byte; writing one whole or not at all; and refusing an
// output that would destroy the input.
#pragma once

#include <qv3d/qv3d.h>

#include <cstdint>
#include <functional>
#include <string>

namespace qvtool {

class OutputFile;

enum class SceneKind { QVV, ThreeDS };

// What a reader is told while a scene is read: its kind and mesh count first, then every
// mesh as soon as it is read (with the world's IOParams as its record left them).
struct SceneReading {
  std::function<void(SceneKind kind, std::int32_t count)> header;
  std::function<void(std::int32_t index, qv3d::TQv3DObject& mesh)> mesh;
};

// Appends the scene in path ("-" for standard input, which must hold a QVV stream) to world.
// Errors raise vcl exceptions whose message names path and, inside a QVV scene, the mesh and
// the byte its record starts at.
void LoadScene(qv3d::TQv3DWorld& world, const std::string& path,
               const SceneReading& reading = {});
// Refuses with a UsageError an output that is the input file by any name or link; a command
// writing a scene may overwrite its input on purpose when given the same path twice.
void CheckOutputIsNotInput(const std::string& in, const std::string& out, bool writesScene);
// Writes the scene's QVV stream to output and puts it in place.
void SaveSceneQVV(qv3d::TQv3DWorld& world, OutputFile& output);

} // namespace qvtool
