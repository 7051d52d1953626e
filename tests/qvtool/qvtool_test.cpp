// qvtool end to end: the program run on files made by the test, its output, files and exit
// codes.
#include "import3ds/chunk_writer.h"

#include <qv3d.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

using namespace qv3d;
namespace fs = std::filesystem;

namespace {

struct Outcome {
  int code;
  std::string out;  // standard output and standard error together
};

class QvTool : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("qvtool-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Path(const std::string& name) const { return (dir / name).string(); }

  Outcome Tool(const std::string& words) {
    std::string command = std::string(QVTOOL_PATH) + " " + words + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    Outcome run{-1, ""};
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

  void Write(const std::string& name, const test3ds::Bytes& bytes) {
    std::ofstream(Path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  std::string Read(const std::string& name) {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // A closed 4 x 4 x 4 grid box in one 3DS object, and a triangle in another.
  void WriteBoxes3DS(const std::string& name) {
    test3ds::Mesh3DS box{"box", {}, {}, {}};
    const int n = 4;
    auto id = [&](int x, int y) { return std::uint16_t(y * n + x); };
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) box.vertices.push_back({float(x), float(y), float((x * y) % 3)});
    for (int y = 0; y + 1 < n; ++y)
      for (int x = 0; x + 1 < n; ++x) {
        box.faces.push_back({id(x, y), id(x + 1, y), id(x + 1, y + 1)});
        box.faces.push_back({id(x, y), id(x + 1, y + 1), id(x, y + 1)});
      }
    box.masks.assign(box.faces.size(), 1);
    test3ds::Mesh3DS tri{"tri", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, {1}};
    Write(name, test3ds::File3DS({box, tri}));
  }

  fs::path dir;
};

TEST_F(QvTool, ThreeDSToQVVToInfo) {
  WriteBoxes3DS("in.3ds");
  Outcome info3ds = Tool("info " + Path("in.3ds"));
  EXPECT_EQ(info3ds.code, 0) << info3ds.out;
  EXPECT_NE(info3ds.out.find("3DS file, 2 mesh(es)"), std::string::npos) << info3ds.out;

  ASSERT_EQ(Tool("convert " + Path("in.3ds") + " " + Path("out.qvv") + " --plain --normals").code, 0);
  Outcome info = Tool("info " + Path("out.qvv"));
  EXPECT_EQ(info.code, 0) << info.out;
  EXPECT_NE(info.out.find("QVV scene, 2 mesh(es)"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("\"box\"  16 vertices  18 triangles  [plain, normals]"),
            std::string::npos) << info.out;
  EXPECT_NE(info.out.find("box (0, 0, 0) - (3, 3, 2)"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("\"tri\"  3 vertices  1 triangles"), std::string::npos) << info.out;

  ASSERT_EQ(Tool("convert " + Path("out.qvv") + " " + Path("tables.qvv") + " --compressed --tables").code, 0);
  EXPECT_NE(Tool("info " + Path("tables.qvv")).out.find("[compressed, normals, tables]"),
            std::string::npos);
}

TEST_F(QvTool, TablesThenReduce) {
  WriteBoxes3DS("in.3ds");
  ASSERT_EQ(Tool("tables " + Path("in.3ds") + " " + Path("t.qvv")).code, 0);
  EXPECT_NE(Tool("info " + Path("t.qvv")).out.find("16 vertices  18 triangles  [compressed, tables]"),
            std::string::npos);
  Outcome reduce = Tool("reduce " + Path("t.qvv") + " " + Path("r.qvv") + " --vertices 6");
  ASSERT_EQ(reduce.code, 0) << reduce.out;
  EXPECT_EQ(reduce.out, "");  // no progress bar when not on a terminal

  TQv3DWorld world(nullptr);
  world.LoadFromFileQVV(Path("r.qvv"));
  ASSERT_EQ(world.GetObjectsCount(), 2);
  EXPECT_LE(world.GetObject(0)->Vertices.size(), 6u);
  EXPECT_GT(world.GetObject(0)->Triangles.size(), 0u);
  EXPECT_EQ(world.GetObject(1)->Vertices.size(), 3u);  // already under the budget
}

TEST_F(QvTool, PascalOfAnEmptyWorldIsTheFiveLineFile) {
  TQv3DWorld world(nullptr);
  world.SaveToFileQVV(Path("empty.qvv"));
  world.SaveAsDelphiArray(Path("expected.pas"), "Scene");
  ASSERT_EQ(Tool("pascal " + Path("empty.qvv") + " " + Path("out.pas") + " --name Scene").code, 0);
  EXPECT_EQ(Read("out.pas"), Read("expected.pas"));
  EXPECT_NE(Read("out.pas").find("   Scene : Array [0..2] of dword=($00000001,$00000000,$00000000);\r\n"),
            std::string::npos);
}

TEST_F(QvTool, ErrorsNameTheFileAndFail) {
  Write("bad.qvv", {1, 0, 0, 0, 5, 0, 0, 0, 2});  // five meshes announced, one byte follows
  struct Case {
    const char* name;
    std::string words;
    int code;
    std::string said;
  } cases[] = {
      {"missing input", "info " + Path("none.qvv"), 1, Path("none.qvv")},
      {"truncated scene", "convert " + Path("bad.qvv") + " " + Path("o.qvv"), 1, Path("bad.qvv")},
      {"unknown command", "paint x", 2, "unknown command"},
      {"unknown option", "convert a b --fast", 2, "unknown option --fast"},
      {"missing budget", "reduce a b", 2, "--vertices is required"},
      {"budget not a number", "reduce a b --vertices ten", 2, "whole number"},
      {"both forms", "convert a b --plain --compressed", 2, "exclude each other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome run = Tool(c.words);
    EXPECT_EQ(run.code, c.code) << run.out;
    EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
  }
  EXPECT_FALSE(fs::exists(Path("o.qvv")));
}

TEST_F(QvTool, InputIsOverwrittenOnlyWhenAskedByTheSamePath) {
  WriteBoxes3DS("in.3ds");
  ASSERT_EQ(Tool("convert " + Path("in.3ds") + " " + Path("s.qvv")).code, 0);
  const std::string before = Read("s.qvv");
  fs::create_hard_link(Path("s.qvv"), Path("alias.qvv"));
  Outcome refused = Tool("tables " + Path("s.qvv") + " " + Path("alias.qvv"));
  EXPECT_EQ(refused.code, 2);
  EXPECT_NE(refused.out.find("input file under another name"), std::string::npos);
  EXPECT_EQ(Read("s.qvv"), before);

  ASSERT_EQ(Tool("tables " + Path("s.qvv") + " " + Path("s.qvv")).code, 0);
  EXPECT_NE(Read("s.qvv"), before);
}

TEST_F(QvTool, HelpForEveryCommand) {
  for (const char* command : {"info", "convert", "tables", "reduce", "pascal"}) {
    Outcome help = Tool(std::string(command) + " --help");
    EXPECT_EQ(help.code, 0) << command;
    EXPECT_EQ(help.out.rfind(std::string("usage: qvtool ") + command, 0), 0u) << help.out;
  }
  EXPECT_EQ(Tool("--help").code, 0);
}

} // namespace
