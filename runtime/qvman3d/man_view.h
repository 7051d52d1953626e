// TQv3DManView: a scene view with a world of its own that shows a human figure (the built-in
// man or woman, or the first mesh of a QVV file) as object 0 and small marker meshes, the
// markups, as objects 1 and up; the whole arrangement goes to and from a stream of its own.
#pragma once

#include <qv3d/qv3d.h>
#include <rtl/stream.h>

#include <cstdint>
#include <string>

namespace qvman3d {

// Which figure a view shows.
enum class TQv3DManType : std::uint8_t {
  qvmFromFile,  // the first mesh of the QVV file named by FileName
  qvmMan,       // the built-in male figure
  qvmWoman,     // the built-in female figure
};
using enum TQv3DManType;

// The eye-space depth at which markups are placed: just beyond the near plane.
inline constexpr double QVMARKUPZ = -0.05;

class TQv3DManView : public qv3d::TQvCustom3DView {
public:
  // Defaults, and a world of the view's own attached; no figure until the window exists.
  explicit TQv3DManView(vcl::TComponent* owner);
  // The inherited destruction; the owned world goes with the view.
  ~TQv3DManView() override;

  // Loads the figure ManType and FileName describe unless it is already shown; nothing in
  // design mode. A FileName that cannot be opened raises the stream layer's error after the
  // world has been emptied.
  void Load();
  // Gives the figure (object 0, when there is one) the colour ManColor.
  void SetManProperties();

  const std::string& FileName() const { return FFileName; }
  // Stores, then Load.
  void SetFileName(const std::string& value);
  vcl::TColor ManColor() const { return FManColor; }
  // Stores, then SetManProperties.
  void SetManColor(vcl::TColor value);
  vcl::TColor SelectionColor() const { return FSelectionColor; }
  // Stores, then gives every object of the world (not the insert template) this selection
  // colour.
  void SetSelectionColor(vcl::TColor value);
  TQv3DManType ManType() const { return FManType; }
  // Stores, then Load.
  void SetManType(TQv3DManType value);
  // The world's vertex budgets; setting one rebuilds every list and updates the views.
  std::int32_t GetMaxVertices() const;
  void SetMaxVertices(std::int32_t value);
  std::int32_t GetRunVertices() const;
  void SetRunVertices(std::int32_t value);

  // The number of markups: the world's object count less the figure (-1 for an empty world).
  std::int32_t GetMarkupCount() const;
  // Appends a copy of the insert template, fixed to the camera at depth QVMARKUPZ under client
  // pixel (X, Y), Y from the top, and compiles its lists. Does not repaint.
  void AddMarkup(std::int32_t X, std::int32_t Y);
  // Frees markup Index (the later ones move down) when it exists; then Update in every case.
  void RemoveMarkup(std::int32_t Index);
  // Frees every markup, keeping the figure; then Update.
  void ClearMarkups();
  // Makes the insert template from the meshes of a 3DS file, merged into one, centred on the
  // origin, fixed to the camera at (0, 0, QVMARKUPZ). The world's objects stay as they were.
  void LoadMarkupAs3DS(const std::string& FileName);

  // Markup accessors: Index 1..GetMarkupCount() addresses that markup, any other index the
  // world's insert template.
  void SetMarkupTranslate(std::int32_t Index, const qv3d::TQv3DPoint& Point);
  qv3d::TQv3DPoint GetMarkupTranslate(std::int32_t Index) const;
  // Rotation in degrees about X, Y and Z.
  void SetMarkupRotateAngle(std::int32_t Index, const qv3d::TQv3DPoint& Point);
  qv3d::TQv3DPoint GetMarkupRotateAngle(std::int32_t Index) const;
  // Sets the colour, and the selection colour to the view's SelectionColor.
  void SetMarkupColor(std::int32_t Index, vcl::TColor Color);
  vcl::TColor GetMarkupColor(std::int32_t Index) const;
  // Scales the vertices about the object's own origin; shown once its lists are rebuilt.
  void ScaleMarkup(std::int32_t Index, double Factor);

  // Writes the human figure stream: file name, figure type, figure colour, camera and every
  // markup's mesh record (compressed, without normals; the world's writer options keep that).
  void SaveToStream(vcl::TStream& Stream);
  // Reads a human figure stream: the whole stream is read and checked first, then applied.
  // A first byte other than 0 consumes that byte only and changes nothing. A short or
  // inconsistent stream raises EReadError (or the decompressor's error) and changes nothing.
  void LoadFromStream(vcl::TStream& Stream);
  // Creates (or replaces) the file and writes the stream into it.
  void SaveToFile(const std::string& FileName);
  // Opens the file read-only and reads the stream from it.
  void LoadFromFile(const std::string& FileName);

protected:
  // The inherited handling (context, world attached), then Load and SetManProperties.
  void WMCreate(vcl::TMessage& message) override;

private:
  // The world is the view's own and full detail stays on: neither is for callers to change.
  using TQvCustom3DView::SetWorld;
  using TQvCustom3DView::SetUseMaxVertices;

  qv3d::TQv3DWorld& OwnWorld() const { return *World(); }
  qv3d::TQv3DObject& Addressed(std::int32_t Index) const;
  bool ShowsFigure(const std::string& tag) const;
  void LoadFromQVVFile();
  void LoadBuiltIn();

  std::string FFileName;
  vcl::TColor FManColor = 0x78BFFF;
  vcl::TColor FSelectionColor = 0x0000FF;
  TQv3DManType FManType = qvmMan;
};

} // namespace qvman3d
