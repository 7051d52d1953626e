// A human figure view of 200 x 200 pixels on a shown form (its window, context and figure
// made), a scratch folder, and the helpers the human figure tests share.
#pragma once

#include <qvman3d/qvman3d.h>
#include <rtl/memory_stream.h>
#include <vcl/vcl.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace mantest {

using Bytes = std::vector<unsigned char>;

// The bytes of stream, whatever its position.
inline Bytes BytesOf(vcl::TMemoryStream& stream) {
  return Bytes(stream.Memory(), stream.Memory() + stream.Size());
}

inline vcl::TMemoryStream StreamOf(const Bytes& bytes) {
  vcl::TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
  stream.SetPosition(0);
  return stream;
}

// A mesh of one triangle facing the camera, half units wide, centred on the origin.
inline void MakeMarker(qv3d::TQv3DObject& mesh, float half) {
  const qv3d::TQv3DPoint out{0, 0, 1};
  mesh.Vertices = {{-half, -half, 0}, {half, -half, 0}, {0, half, 0}};
  mesh.Triangles = {{{{0, out}, {1, out}, {2, out}}}};
}

struct ShownManView : testing::Test {
  ShownManView() : form(nullptr), view(nullptr) {
    dir = std::filesystem::temp_directory_path() /
          ("qv_man_" + std::to_string(::getpid()) + "_" +
           testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    view.SetParent(&form);
    view.SetBounds(0, 0, 200, 200);
    form.Show();
    vcl::Application->ProcessMessages();
  }
  ~ShownManView() override { std::filesystem::remove_all(dir); }

  qv3d::TQv3DWorld& world() { return *view.World(); }

  // The view's whole stream.
  Bytes Saved() {
    vcl::TMemoryStream stream;
    view.SaveToStream(stream);
    return BytesOf(stream);
  }

  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }

  // A template of one small triangle, then count markups added at pixels across the view,
  // each with its own colour, rotation and style bits.
  void AddMarkups(int count) {
    MakeMarker(*world().InsertTemplate, 0.002f);
    world().InsertTemplate->Translate = {0, 0, float(qvman3d::QVMARKUPZ)};
    for (int i = 1; i <= count; ++i) {
      view.AddMarkup(30 * i, 20 + 25 * i);
      view.SetMarkupColor(i, vcl::TColor(0x102030 * i));
      view.SetMarkupRotateAngle(i, {float(10 * i), 0, float(-5 * i)});
    }
  }

  std::filesystem::path dir;
  vcl::TForm form;
  qvman3d::TQv3DManView view;
};

} // namespace mantest
