// TQv3DWorld: the scene container. It owns its meshes, the insert template, the writer
// options and a private off-screen OpenGL context; it lists the views that show it.
#pragma once

#include "io_params.h"
#include "mesh.h"
#include "viewer.h"

#include <gl/win_types.h>
#include <rtl/component.h>
#include <rtl/list.h>
#include <rtl/stream.h>

#include <cstdint>
#include <memory>
#include <string>

namespace qv3d {

// Where the first line of an exported Pascal array points its readers.
inline constexpr const char* QvMakerWebAddress = "https://qvcomp.example.org";

// Gives a bitmap's device context the draw-to-bitmap OpenGL format of the world's private
// context, so that PrivateRC can render into that bitmap.
void SetBitmapPixelFormat(win::HDC dc);

class TQv3DWorld : public vcl::TComponent {
public:
  // An empty scene with its private context (null where no OpenGL can be had).
  explicit TQv3DWorld(vcl::TComponent* owner);
  // Frees the meshes (their lists go while the views are still attached), the template and
  // the private context; the views are told through the removal notification.
  ~TQv3DWorld() override;

  // Copies another world's meshes, budgets and insert template, then Update; any other
  // source is ignored. The meshes held before are freed.
  void Assign(vcl::TPersistent* source) override;
  // Frees every mesh, then Update.
  void Clear();
  // Rebuilds every mesh's display lists, then updates every view.
  void Update();
  // Calls every view's Paint.
  void PaintViewers();
  // Calls every view's Invalidate.
  void InvalidateViewers();
  // Attaches view at the end of the list (moving it there if listed); the first view with a
  // context gets everything compiled, a later one shares an earlier view's lists.
  void AddView(TQv3DViewer* view);
  // Detaches view; nothing happens when it is not listed.
  void RemoveView(TQv3DViewer* view);
  // The first attached view that has a rendering context, or null.
  TQv3DViewer* GetValidView() const;
  // Writes the scene's QVV stream, padded to whole words, as a Pascal constant array named
  // arrayName into fileName (replaced); file errors propagate.
  void SaveAsDelphiArray(const std::string& fileName, const std::string& arrayName);
  // The same text written at stream's position, for callers that place the file themselves.
  void SaveAsDelphiArray(vcl::TStream& stream, const std::string& arrayName);
  // The mesh at index, or null outside 0..count-1.
  virtual TQv3DObject* GetObject(std::int32_t index) const;
  std::int32_t GetObjectsCount() const { return Objects.Count(); }

  std::int32_t MaxVertices() const { return FMaxVertices; }
  std::int32_t RunVertices() const { return FRunVertices; }
  // Each setter stores without any check and always ends with Update.
  void SetMaxVertices(std::int32_t value);
  void SetRunVertices(std::int32_t value);
  virtual void SetMaxAndRunVertices(std::int32_t max, std::int32_t run);
  // Appends one mesh per named object of the 3DS file, closes it, then Update (also when the
  // file is no 3DS file or reading failed). Bad input raises EReadError naming the byte
  // offset; the objects before the faulty one stay.
  virtual void Import3DS(const std::string& fileName);

  // Writes the QVV stream at stream's position: version 1, the mesh count, then each mesh's
  // record in list order, in the form IOParams chooses.
  virtual void SaveToStreamQVV(vcl::TStream& stream);
  // Appends the meshes of the QVV stream at stream's position; a stream whose version is not
  // 1 is ignored after that value. Bad input raises EReadError or EDecompressionError naming
  // the record; the meshes before it stay and its own mesh stays, empty.
  virtual void LoadFromStreamQVV(vcl::TStream& stream);
  // Creates (or replaces) the file and writes the QVV stream into it.
  virtual void SaveToFileQVV(const std::string& fileName);
  // Appends the meshes of a QVV file, closes it, then Update (also when reading failed).
  virtual void LoadFromFileQVV(const std::string& fileName);
  // Replaces Objects[FromIndex..ToIndex] by one new object appended at the end: their
  // positions welded (equal ones become one vertex), their triangles in order with zero
  // normals, the insert template's colour. An index outside the list raises EListError
  // before anything is destroyed; ToIndex < FromIndex just appends an empty object.
  void MergeObjectsNU(std::int32_t FromIndex, std::int32_t ToIndex);
  // MergeObjectsNU, then smooth normals for the new object, then Update.
  virtual void MergeObjects(std::int32_t FromIndex, std::int32_t ToIndex);

  vcl::TList<TQv3DViewer> Views;    // attached views, not owned
  vcl::TList<TQv3DObject> Objects;  // owned meshes: drawing, picking and file order
  std::unique_ptr<TQv3DObject> InsertTemplate;
  win::HDC PrivateDC = nullptr;
  win::HBITMAP PrivateBitmap = nullptr;
  win::HGLRC PrivateRC = nullptr;
  TQv3DIOParams IOParams;

private:
  void CreatePrivateContext();
  void DestroyPrivateContext();
  void FreeObjects();

  std::int32_t FMaxVertices = 0;
  std::int32_t FRunVertices = 0;
};

} // namespace qv3d
