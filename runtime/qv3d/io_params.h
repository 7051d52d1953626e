// TQv3DIOParams: how the scene writer forms mesh records.
#pragma once

namespace qv3d {

struct TQv3DIOParams {
  bool Compressed = true;           // record bodies are zlib streams
  bool SaveNormals = false;         // whole triangle records, corner normals included
  bool SaveReductionTable = true;   // records carry CollapseMap and Permutation
};

} // namespace qv3d
