// Reading a scene from a QVV or 3DS file and writing one so that a failed write never
// destroys an existing file, the input least of all.
#pragma once

#include <qv3d.h>
#include <rtl/stream.h>

#include <string>

namespace qvtool {

enum class SceneKind { QVV, ThreeDS };

// The kind of the file at path, told by its first bytes (a 3DS file starts with its main
// chunk, 4D 4D).
SceneKind SniffSceneKind(const std::string& path);
// Reads the version word a QVV stream starts with; raises EReadError naming path unless it is
// the one version there is (any other would load as an empty scene).
void CheckQVVVersion(vcl::TStream& file, const std::string& path);
// Appends the scene in path to world; file and format errors propagate as vcl exceptions.
void LoadScene(qv3d::TQv3DWorld& world, const std::string& path);
// Refuses (with a UsageError) an output that is the input under another name: overwriting
// the input must be asked for by giving the same path twice.
void CheckOutputIsNotInput(const std::string& in, const std::string& out);
// Writes path through a temporary file beside it, renamed over path once complete.
void SaveSceneQVV(qv3d::TQv3DWorld& world, const std::string& path);

} // namespace qvtool
