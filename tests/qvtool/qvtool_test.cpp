// qvtool end to end: the program run on files made by the test, its output, files and exit
// codes.
#include "import3ds/chunk_writer.h"

#include <qv3d/qv3d.h>

#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace qv3d;
namespace fs = std::filesystem;

namespace {

// What one run of qvtool gave: code is its exit status, or -1 when it did not exit normally, as
// Tool sets it.
struct Outcome {
  int code;
  std::string out;  // standard output and standard error together
};

// Each test works in its own temporary folder named after the test, so no two tests share files,
// and the folder is emptied before and after each test.
class QvTool : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("qvtool-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clearing first means that files left by a run that never reached TearDown cannot be taken
    // for this run's output.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Every file a test makes or the tool writes is named through this, so all of them land in the
  // test's folder.
  std::string Path(const std::string& name) const { return (dir / name).string(); }

  // Runs qvtool with words; shell runs before it in the same shell (limits, traps).
  Outcome Tool(const std::string& words, const std::string& shell = "") {
    // The shell prefix comes first so that it runs in the same shell popen starts and applies to
    // qvtool. For example, "trap '' XFSZ; ulimit -f 1; " limits the file size for the tool only.
    // "2>&1" puts error messages into out, where the tests look for them.
    std::string command = shell + std::string(QVTOOL_PATH) + " " + words + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    Outcome run{-1, ""};
    char buffer[4096];
    // Appending only the n bytes each read returned keeps binary output byte for byte, zero bytes
    // included, which matters when convert writes a scene to "-".
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    int status = pclose(pipe);
    // pclose gives a wait status; a run ended by a signal (such as SIGXFSZ when it is not ignored)
    // yields -1, which no expected code matches.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

  void Write(const std::string& name, const test3ds::Bytes& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // any later Tool call reads the file.
    std::ofstream(Path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  std::string Read(const std::string& name) {
    std::ifstream in(Path(name), std::ios::binary);
    // Reads the whole file as bytes; a missing file fails to open and gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // A closed 4 x 4 x 4 grid box in one 3DS object, and a triangle in another.
  void WriteBoxes3DS(const std::string& name) {
    // 16 vertices and 3 x 3 cells of two triangles each, 18 triangles, are the counts the info
    // tests expect.
    test3ds::Mesh3DS box{"box", {}, {}, {}};
    const int n = 4;
    // Row-major index into the grid; for example (1, 2) gives 2 * 4 + 1 = 9.
    auto id = [&](int x, int y) { return std::uint16_t(y * n + x); };
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) box.vertices.push_back({float(x), float(y), float((x * y) % 3)});
    for (int y = 0; y + 1 < n; ++y)
      for (int x = 0; x + 1 < n; ++x) {
        // Each cell is split along its diagonal from (x, y) to (x + 1, y + 1), and both halves
        // keep the same winding.
        box.faces.push_back({id(x, y), id(x + 1, y), id(x + 1, y + 1)});
        box.faces.push_back({id(x, y), id(x + 1, y + 1), id(x, y + 1)});
      }
    // One mask per face, all set to 1.
    box.masks.assign(box.faces.size(), 1);
    // A second object with three vertices, one face and one mask; it is what stays within every
    // budget the reduce tests use.
    test3ds::Mesh3DS tri{"tri", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, {1}};
    Write(name, test3ds::File3DS({box, tri}));
  }

  // A red cube of half-size half about the origin, its faces turned outwards, each face its
  // own four vertices so that the smooth normals are the face's.
  void WriteCubeQVV(const std::string& name, float half = 1, TQv3DPoint centre = {}) {
    TQv3DWorld world(nullptr);
    auto* cube = new TQv3DObject(&world);
    // Check for the first row: (0, 1, 0) x (0, 0, 1) = (1, 0, 0), so corners taken in the order
    // below turn counter-clockwise when seen from outside.
    const TQv3DPoint axes[6][3] = {  // outward normal n, then u and v with u x v = n
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& [n, u, v] : axes) {
      const auto first = std::int32_t(cube->Vertices.size());
      // Corner = centre + half * (n + su * u + sv * v). For the +X face with half 1, the corners
      // are (1, -1, -1), (1, 1, -1), (1, 1, 1) and (1, -1, 1); six faces give 24 vertices and 12
      // triangles.
      for (const auto& [su, sv] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
        cube->Vertices.push_back({centre.X + half * (n.X + su * u.X + sv * v.X),
                                  centre.Y + half * (n.Y + su * u.Y + sv * v.Y),
                                  centre.Z + half * (n.Z + su * u.Z + sv * v.Z)});
      // The quad is split along its diagonal first to first + 2, and both triangles keep the
      // corner order, so both face outwards.
      cube->Triangles.push_back({{{first, {}}, {first + 1, {}}, {first + 2, {}}}});
      cube->Triangles.push_back({{{first, {}}, {first + 2, {}}, {first + 3, {}}}});
    }
    cube->BuildNormals();
    cube->Color = {1, 0, 0};
    world.SaveToFileQVV(Path(name));
  }

  // The picture in a file; a null image when there is none or it is no picture.
  QImage Picture(const std::string& name) const {
    return QImage(QString::fromStdString(Path(name)));
  }

  fs::path dir;
};

// How many pixels of picture are not the background.
int ObjectPixels(const QImage& picture, QRgb background) {
  // Compares exact colours, so any edge pixel that differs from the background at all counts as an
  // object pixel.
  int count = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) != background;
  return count;
}

TEST_F(QvTool, ThreeDSToQVVToInfo) {
  WriteBoxes3DS("in.3ds");
  Outcome info3ds = Tool("info " + Path("in.3ds"));
  EXPECT_EQ(info3ds.code, 0) << info3ds.out;
  EXPECT_NE(info3ds.out.find("3DS file, 2 mesh(es)"), std::string::npos) << info3ds.out;

  // ASSERT stops the test here if convert fails, because every later step reads out.qvv.
  ASSERT_EQ(Tool("convert " + Path("in.3ds") + " " + Path("out.qvv") + " --plain --normals").code, 0);
  Outcome info = Tool("info " + Path("out.qvv"));
  EXPECT_EQ(info.code, 0) << info.out;
  EXPECT_NE(info.out.find("QVV scene, 2 mesh(es)"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("\"box\"  16 vertices  18 triangles  [plain, normals]"),
            std::string::npos) << info.out;
  EXPECT_NE(info.out.find("box (0, 0, 0) - (3, 3, 2)"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("\"tri\"  3 vertices  1 triangles"), std::string::npos) << info.out;

  // Converting the QVV again switches the form to compressed and adds tables; the expected flags
  // show that the normals are carried along.
  ASSERT_EQ(Tool("convert " + Path("out.qvv") + " " + Path("tables.qvv") + " --compressed --tables").code, 0);
  EXPECT_NE(Tool("info " + Path("tables.qvv")).out.find("[compressed, normals, tables]"),
            std::string::npos);
}

TEST_F(QvTool, TablesThenReduce) {
  WriteBoxes3DS("in.3ds");
  // Building tables straight from the 3DS gives compressed data with tables but no normals flag,
  // as the expected text shows.
  ASSERT_EQ(Tool("tables " + Path("in.3ds") + " " + Path("t.qvv")).code, 0);
  EXPECT_NE(Tool("info " + Path("t.qvv")).out.find("16 vertices  18 triangles  [compressed, tables]"),
            std::string::npos);
  // A budget of 6 vertices is below the box's 16 and above the triangle's 3, so only the first
  // mesh is reduced.
  Outcome reduce = Tool("reduce " + Path("t.qvv") + " " + Path("r.qvv") + " --vertices 6");
  ASSERT_EQ(reduce.code, 0) << reduce.out;
  // No progress bar when not on a terminal; the triangle is left as it is.
  EXPECT_EQ(reduce.out,
            "qvtool reduce: mesh 2 \"tri\" has 3 vertices, within the budget; left as it is\n");

  TQv3DWorld world(nullptr);
  world.LoadFromFileQVV(Path("r.qvv"));
  ASSERT_EQ(world.GetObjectsCount(), 2);
  // At most 6 vertices but still some triangles: the box was reduced, not emptied.
  EXPECT_LE(world.GetObject(0)->Vertices.size(), 6u);
  EXPECT_GT(world.GetObject(0)->Triangles.size(), 0u);
  EXPECT_EQ(world.GetObject(1)->Vertices.size(), 3u);  // already under the budget
}

// A mesh within the budget is not welded and smoothed unasked: its faces keep their own
// vertices and flat normals.
TEST_F(QvTool, ReduceLeavesAMeshWithinTheBudgetAsItIs) {
  WriteCubeQVV("cube.qvv");
  // The budget of 24 equals the cube's vertex count, so a mesh exactly at the budget counts as
  // within it.
  ASSERT_EQ(Tool("convert " + Path("cube.qvv") + " " + Path("flat.qvv") + " --plain --normals")
                .code, 0);
  Outcome run = Tool("reduce " + Path("flat.qvv") + " " + Path("r.qvv") + " --vertices 24");
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("within the budget"), std::string::npos) << run.out;
  TQv3DWorld before(nullptr), after(nullptr);
  before.LoadFromFileQVV(Path("flat.qvv"));
  after.LoadFromFileQVV(Path("r.qvv"));
  EXPECT_EQ(after.GetObject(0)->Vertices, before.GetObject(0)->Vertices);
  EXPECT_EQ(after.GetObject(0)->Triangles.size(), before.GetObject(0)->Triangles.size());
  // No collapse data is written for a mesh that was left alone.
  EXPECT_TRUE(after.GetObject(0)->CollapseMap.empty());
}

TEST_F(QvTool, PascalOfAnEmptyWorldIsTheFiveLineFile) {
  TQv3DWorld world(nullptr);
  world.SaveToFileQVV(Path("empty.qvv"));
  // The library writes the expected Pascal itself, so the tool's file must match it byte for byte,
  // CRLF line ends included.
  world.SaveAsDelphiArray(Path("expected.pas"), "Scene");
  ASSERT_EQ(Tool("pascal " + Path("empty.qvv") + " " + Path("out.pas") + " --name Scene").code, 0);
  EXPECT_EQ(Read("out.pas"), Read("expected.pas"));
  EXPECT_NE(Read("out.pas").find("   Scene : Array [0..2] of dword=($00000001,$00000000,$00000000);\r\n"),
            std::string::npos);
}

TEST_F(QvTool, ErrorsNameTheFileAndFail) {
  Write("bad.qvv", {1, 0, 0, 0, 5, 0, 0, 0, 2});  // five meshes announced, one byte follows
  Write("picture.qvv", {0x89, 'P', 'N', 'G', 13, 10, 26, 10});
  Write("negative.qvv", {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
  Write("huge.qvv", {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 2});
  Write("truncated.qvv", {1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0});  // the flag word cut short
  // A compressed record whose first deflate block has the type deflate does not know.
  Write("corrupt.qvv", {1, 0, 0, 0, 1, 0, 0, 0, 2, 1, 0, 0, 0, 0x78, 0x9C, 0x07, 0, 0, 0, 0});
  WriteBoxes3DS("in.3ds");
  // A valid empty scene lets the missing-folder case fail on the output path alone.
  TQv3DWorld(nullptr).SaveToFileQVV(Path("empty.qvv"));
  // code 2 means bad usage and 1 means a failed operation, as --help states. The files "a" and "b"
  // do not exist, so each usage case passes only if the arguments are checked before any file is
  // opened. Otherwise the run would report the missing file with code 1.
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
      {"size not WxH", "render a o.png --size 640", 2, "--size takes WIDTHxHEIGHT"},
      {"size zero", "render a o.png --size 0x10", 2, "each 1 to 8192 pixels"},
      {"size beyond the limit", "render a o.png --size 100000x100000", 2, "each 1 to 8192"},
      {"two angles", "render a o.png --rotate 10,20", 2, "--rotate takes X,Y,Z"},
      {"angle not a number", "render a o.png --rotate 10,x,20", 2, "--rotate takes X,Y,Z"},
      {"colour by name", "render a o.png --color red", 2, "--color takes #RRGGBB"},
      {"colour not hex", "render a o.png '--color=#12345G'", 2, "--color takes #RRGGBB"},
      {"negative distance", "render a o.png --distance -5", 2, "at least 0"},
      {"distance not a number", "render a o.png --distance far", 2, "whole number"},
      {"render of a missing file", "render " + Path("none.qvv") + " " + Path("o.png"), 1,
       Path("none.qvv")},
      {"render of no scene", "render " + Path("picture.qvv") + " " + Path("o.png"), 1,
       "not a QVV scene"},
      {"render into a missing folder",
       "render " + Path("empty.qvv") + " " + Path("missing/o.png"), 1,
       "cannot create " + Path("missing/o.png") + ": no such file or folder"},
      {"negative mesh count", "info " + Path("negative.qvv"), 1,
       Path("negative.qvv") + ": Mesh count -1 is negative"},
      {"huge mesh count", "info " + Path("huge.qvv"), 1,
       Path("huge.qvv") + ": Mesh count 2147483647 is more than the 1 bytes that follow"},
      {"truncated record", "info " + Path("truncated.qvv"), 1,
       Path("truncated.qvv") +
           ": mesh 1 of 1, whose record starts at byte 8: the file ends inside it"},
      {"corrupt compressed data", "convert " + Path("corrupt.qvv") + " " + Path("o.qvv"), 1,
       Path("corrupt.qvv") + ": corrupt compressed data in mesh 1 of 1, whose record starts at "
                             "byte 8"},
      {"name no identifier", "pascal a o.pas --name 2nd", 2, "--name takes a Pascal identifier"},
      {"name with a space", "pascal a o.pas '--name=my scene'", 2, "Pascal identifier"},
      {"name a reserved word", "pascal a o.pas --name Begin", 2, "reserved word"},
      {"3DS on standard input", "info - < " + Path("in.3ds"), 1, "read from a named file only"},
  };
  for (const Case& c : cases) {
    // Names the case in every failure message; EXPECT keeps the loop going, so one run reports all
    // failing cases.
    SCOPED_TRACE(c.name);
    Outcome run = Tool(c.words);
    EXPECT_EQ(run.code, c.code) << run.out;
    EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
  }
  // None of the failing convert or render runs may have left an output file behind.
  EXPECT_FALSE(fs::exists(Path("o.qvv")));
  EXPECT_FALSE(fs::exists(Path("o.png")));
}

TEST_F(QvTool, InputIsOverwrittenOnlyWhenAskedByTheSamePath) {
  WriteBoxes3DS("in.3ds");
  ASSERT_EQ(Tool("convert " + Path("in.3ds") + " " + Path("s.qvv")).code, 0);
  const std::string before = Read("s.qvv");
  // A hard link is the same file under another name, so comparing path strings cannot tell the two
  // apart.
  fs::create_hard_link(Path("s.qvv"), Path("alias.qvv"));
  Outcome refused = Tool("tables " + Path("s.qvv") + " " + Path("alias.qvv"));
  // The same file under another name is refused as bad usage, and the input keeps its bytes.
  EXPECT_EQ(refused.code, 2);
  EXPECT_NE(refused.out.find("input file under another name"), std::string::npos);
  EXPECT_EQ(Read("s.qvv"), before);

  // Giving the very same path is taken as asking to overwrite, and tables then rewrites the file
  // with different bytes.
  ASSERT_EQ(Tool("tables " + Path("s.qvv") + " " + Path("s.qvv")).code, 0);
  EXPECT_NE(Read("s.qvv"), before);
}

// Commands whose output is no scene would put a picture or Pascal text in place of the scene.
TEST_F(QvTool, OutputThatIsTheInputIsRefusedUnlessItIsAScene) {
  // The output is tried as the same path, a symbolic link to it and a hard link to it; each of the
  // six runs must be refused with code 2 and leave s.qvv unchanged.
  WriteCubeQVV("s.qvv");
  const std::string before = Read("s.qvv");
  fs::create_symlink(Path("s.qvv"), Path("link.qvv"));
  fs::create_hard_link(Path("s.qvv"), Path("hard.qvv"));
  for (const char* command : {"render", "pascal"})
    for (const char* out : {"s.qvv", "link.qvv", "hard.qvv"}) {
      SCOPED_TRACE(std::string(command) + " into " + out);
      Outcome run = Tool(std::string(command) + " " + Path("s.qvv") + " " + Path(out) +
                         (std::string(command) == "pascal" ? " --name Scene" : ""));
      EXPECT_EQ(run.code, 2) << run.out;
      EXPECT_NE(run.out.find("is the input file"), std::string::npos) << run.out;
      EXPECT_EQ(Read("s.qvv"), before);
    }
}

// The output is where its symbolic link leads, keeps its mode and its other names, and is
// never left half written; "-" is standard output and, for QVV, standard input.
TEST_F(QvTool, OutputsAreWrittenWholeWhereTheirPathLeads) {
  WriteCubeQVV("in.qvv");
  // The reference bytes of a plain conversion to an ordinary file; every later output must equal
  // them.
  ASSERT_EQ(Tool("convert " + Path("in.qvv") + " " + Path("expected.qvv") + " --plain").code, 0);
  const std::string expected = Read("expected.qvv");
  const std::string convert = "convert " + Path("in.qvv") + " ";

  {
    SCOPED_TRACE("through a symbolic link, also one to a missing file");
    Write("target.qvv", {1, 2, 3});
    // The relative target is resolved from the link's folder. The second link points at new.qvv,
    // which does not exist yet.
    fs::create_symlink("target.qvv", Path("link.qvv"));
    fs::create_symlink(Path("new.qvv"), Path("dangling.qvv"));
    ASSERT_EQ(Tool(convert + Path("link.qvv") + " --plain").code, 0);
    ASSERT_EQ(Tool(convert + Path("dangling.qvv") + " --plain").code, 0);
    // Both links are still links afterwards and their targets hold the output, so the tool wrote
    // through each link rather than replacing it.
    EXPECT_TRUE(fs::is_symlink(Path("link.qvv")));
    EXPECT_TRUE(fs::is_symlink(Path("dangling.qvv")));
    EXPECT_EQ(Read("target.qvv"), expected);
    EXPECT_EQ(Read("new.qvv"), expected);
  }
  {
    SCOPED_TRACE("mode and hard links kept");
    Write("mode.qvv", {1});
    // Mode 0640 is set before the run and checked after it, so the output must keep the mode of
    // the file it replaces.
    fs::permissions(Path("mode.qvv"), fs::perms(0640));
    Write("linked.qvv", {1});
    fs::create_hard_link(Path("linked.qvv"), Path("other-name.qvv"));
    ASSERT_EQ(Tool(convert + Path("mode.qvv") + " --plain").code, 0);
    ASSERT_EQ(Tool(convert + Path("linked.qvv") + " --plain").code, 0);
    EXPECT_EQ(fs::status(Path("mode.qvv")).permissions(), fs::perms(0640));
    EXPECT_EQ(Read("mode.qvv"), expected);
    EXPECT_EQ(Read("other-name.qvv"), expected);
    // other-name.qvv holds the new bytes and the link count is still 2, so both names still lead
    // to one file.
    EXPECT_EQ(fs::hard_link_count(Path("linked.qvv")), 2u);
  }
  {
    SCOPED_TRACE("standard output and input");
    Outcome out = Tool(convert + "- --plain");
    EXPECT_EQ(out.code, 0);
    // Since out also holds standard error, equality shows that nothing was printed besides the
    // scene.
    EXPECT_EQ(out.out, expected);
    Outcome info = Tool("info - < " + Path("expected.qvv"));
    EXPECT_EQ(info.code, 0) << info.out;
    // rfind with position 0 only matches at the start, so this checks that the output begins with
    // the text.
    EXPECT_EQ(info.out.rfind("standard input: QVV scene, 1 mesh(es)", 0), 0u) << info.out;
    Outcome piped = Tool("convert - " + Path("piped.qvv") + " --plain < " + Path("in.qvv"));
    EXPECT_EQ(piped.code, 0) << piped.out;
    EXPECT_EQ(Read("piped.qvv"), expected);
  }
  {
    SCOPED_TRACE("a FIFO is written into, not replaced");
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    // The reader is started first, because opening a FIFO for writing waits until something opens
    // it for reading. cat copies what arrives into from-fifo.qvv.
    std::FILE* reader = popen(("cat " + Path("fifo") + " > " + Path("from-fifo.qvv")).c_str(), "w");
    ASSERT_EQ(Tool(convert + Path("fifo") + " --plain").code, 0);
    // pclose waits for cat to end, so the copy is complete before it is read.
    pclose(reader);
    EXPECT_TRUE(fs::is_fifo(Path("fifo")));
    EXPECT_EQ(Read("from-fifo.qvv"), expected);
  }
  std::set<std::string> left;
  // Any file whose name contains "qvtool" counts as left behind by the tool.
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find("qvtool") != std::string::npos)
      left.insert(entry.path().filename().string());
  // gtest only streams the message when the check fails, so *left.begin() is only read when left
  // is not empty.
  EXPECT_TRUE(left.empty()) << *left.begin();
}

// A full disk, made by a file size limit of half a kilobyte (with its signal ignored, the write
// fails as on a full disk): the command fails saying so, and the old output stays as it was.
TEST_F(QvTool, NoPartialOutputWhenTheDiskFills) {
  WriteCubeQVV("cube.qvv");
  ASSERT_EQ(Tool("convert " + Path("cube.qvv") + " " + Path("big.qvv") + " --plain --normals")
                .code, 0);
  // More than 512 bytes, so writing this scene again passes the one-block limit set below.
  ASSERT_GT(fs::file_size(Path("big.qvv")), 512u);
  // With SIGXFSZ ignored, a write past the limit fails instead of killing the process; ulimit -f
  // counts in 512-byte blocks, so 1 allows half a kilobyte.
  const std::string limit = "trap '' XFSZ; ulimit -f 1; ";
  const std::string in = Path("big.qvv") + " ";
  const char* outputs[] = {"out.pas", "out.png", "out.qvv"};
  const std::string commands[] = {
      "pascal " + in + Path("out.pas") + " --name Scene",
      "render " + in + Path("out.png") + " --size 200x200",
      "convert " + in + Path("out.qvv") + " --plain --normals",
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(commands[i]);
    // "old" must survive each failed run, so the tool may not truncate or replace the output until
    // the new content is complete.
    Write(outputs[i], {'o', 'l', 'd'});
    Outcome run = Tool(commands[i], limit);
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_NE(run.out.find("cannot write " + Path(outputs[i]) +
                           ": the file would grow beyond the size allowed"),
              std::string::npos) << run.out;
    EXPECT_EQ(Read(outputs[i]), "old");
  }
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find("qvtool"), std::string::npos)
        << entry.path();
}

TEST_F(QvTool, VersionAndExitCodes) {
  Outcome version = Tool("--version");
  EXPECT_EQ(version.code, 0);
  // The version text must begin with "qvtool ".
  EXPECT_EQ(version.out.rfind("qvtool ", 0), 0u) << version.out;
  Outcome help = Tool("--help");
  EXPECT_NE(help.out.find("exit codes: 0 done, 1 the operation failed, 2 bad usage"),
            std::string::npos) << help.out;
}

TEST_F(QvTool, RenderFramesTheLitSceneOnTheBackgroundWithNoDisplay) {
  // Removed from this process, so the qvtool started by popen inherits no display and must render
  // without one.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) unsetenv(name);
  struct Case {
    const char* name;
    float half;
    TQv3DPoint centre;
  } cases[] = {
      {"unit cube", 1, {}},
      {"cube too small for hundredth steps of distance", 0.002f, {}},
      {"cube deeper than the view's depth range", 500, {}},
      {"cube far from the origin", 1, {40, -25, 30}},
      {"small cube far from the origin", 0.01f, {3, 2, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteCubeQVV("cube.qvv", c.half, c.centre);
    Outcome run = Tool("render " + Path("cube.qvv") + " " + Path("cube.png") +
                       " --size 160x120 --rotate 30,40,0 '--color=#00FF00'");
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(run.out, "");
    const QImage picture = Picture("cube.png");
    ASSERT_EQ(picture.size(), QSize(160, 120));
    const QRgb background = qRgb(0, 255, 0);
    EXPECT_EQ(picture.pixel(0, 0), background);
    const QRgb centre = picture.pixel(80, 60);
    // The middle of a red cube on green: mostly red, little green.
    EXPECT_GT(qRed(centre), 100);
    EXPECT_LT(qGreen(centre), 64);

    // The whole cube inside the frame, filling a good part of its height, its faces lit
    // differently.
    int top = picture.height(), bottom = -1, onTheEdge = 0;
    std::set<QRgb> shades;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixel(x, y) == background) continue;
        onTheEdge += x == 0 || y == 0 || x + 1 == picture.width() || y + 1 == picture.height();
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        shades.insert(picture.pixel(x, y));
      }
    EXPECT_EQ(onTheEdge, 0);
    // For 120 rows, the cube must span more than 60 of them.
    EXPECT_GT(bottom - top, picture.height() / 2);
    // top + bottom near 119 puts the cube's vertical middle within a pixel of row 59.5.
    EXPECT_NEAR(top + bottom, picture.height() - 1, 2);  // centred
    // At least three distinct colours show that the faces are lit differently.
    EXPECT_GE(shades.size(), 3u);
  }
}

TEST_F(QvTool, RenderOptionsChangeThePicture) {
  WriteCubeQVV("cube.qvv");
  const std::string words = "render " + Path("cube.qvv") + " " + Path("out.png") +
                            " --size 160x120 --rotate 30,40,0";
  ASSERT_EQ(Tool(words).code, 0);
  const QImage framed = Picture("out.png");
  const QRgb white = qRgb(255, 255, 255);  // the view's own background
  const int framedPixels = ObjectPixels(framed, white);
  struct Case {
    const char* name;
    std::string options;
    // Only wire frame and distance must shrink the object; face on only has to change the picture.
    bool fewerPixels;
  } cases[] = {
      {"wire frame", "--wire", true},
      {"farther away", "--distance 2000", true},
      {"face on", "--rotate 0,0,0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome run = Tool(words + " " + c.options);
    ASSERT_EQ(run.code, 0) << run.out;
    const QImage picture = Picture("out.png");
    ASSERT_EQ(picture.size(), framed.size());
    const int pixels = ObjectPixels(picture, white);
    EXPECT_GT(pixels, 0);
    // QImage comparison is by pixel content, so any changed pixel makes the pictures differ.
    EXPECT_NE(picture, framed);
    if (c.fewerPixels) {
      EXPECT_LT(pixels, framedPixels);
    }
  }
}

TEST_F(QvTool, RenderReads3DS) {
  WriteBoxes3DS("in.3ds");
  Outcome run = Tool("render " + Path("in.3ds") + " " + Path("out.png") + " --size 64x48");
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_GT(ObjectPixels(Picture("out.png"), qRgb(255, 255, 255)), 0);
}

TEST_F(QvTool, HelpForEveryCommand) {
  for (const char* command : {"info", "convert", "tables", "reduce", "pascal", "render"}) {
    // Every command's help exits 0 and begins with its usage line.
    Outcome help = Tool(std::string(command) + " --help");
    EXPECT_EQ(help.code, 0) << command;
    EXPECT_EQ(help.out.rfind(std::string("usage: qvtool ") + command, 0), 0u) << help.out;
  }
  EXPECT_EQ(Tool("--help").code, 0);
}

} // namespace
