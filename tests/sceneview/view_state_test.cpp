// The 30-byte view-state record: its bytes, the round trip into another view, and rejection
// of a foreign marker, of every truncated record and of an unknown mouse mode.
#include <qv3d/qv3d.h>
#include <rtl/exceptions.h>
#include <rtl/memory_stream.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qv3d;

namespace {

using Bytes = std::vector<unsigned char>;

// Saves into a fresh memory stream and returns every byte written, so a test sees the exact length
// and content.
Bytes SavedState(const TQv3DView& view) {
  vcl::TMemoryStream stream;
  view.SaveViewStateToStream(stream);
  return Bytes(stream.Memory(), stream.Memory() + stream.Size());
}

// Writes the bytes and rewinds to 0, so a load reads from the first byte.
vcl::TMemoryStream StreamOf(const Bytes& bytes) {
  vcl::TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  stream.SetPosition(0);
  return stream;
}

// Mode 3, colour $123456, distance 250, translation (-30, 40), rotation (720, -400, 5).
const Bytes kRecord{0,    3,    0x56, 0x34, 0x12, 0,    250,  0,    0,    0,
                    0xE2, 0xFF, 0xFF, 0xFF, 40,   0,    0,    0,    0xD0, 0x02,
                    0,    0,    0x70, 0xFE, 0xFF, 0xFF, 5,    0,    0,    0};

// The record is compared byte for byte, so a change of field order, width or byte order fails
// here.
TEST(ViewState, SavesThirtyLittleEndianBytes) {
  TQv3DView view(nullptr);
  view.SetMouseInteract(qviRotateSceneXY);
  view.SetColor(0x123456);
  view.SetDistance(250);
  view.SetTranslateX(-30);
  view.SetTranslateY(40);
  view.SetRotateX(359);
  view.SetRotateY(-359);
  view.SetRotateZ(5);
  const Bytes expected{0,    3,    0x56, 0x34, 0x12, 0,    250,  0,    0,    0,
                       0xE2, 0xFF, 0xFF, 0xFF, 40,   0,    0,    0,    0x67, 0x01,
                       0,    0,    0x99, 0xFE, 0xFF, 0xFF, 5,    0,    0,    0};
  EXPECT_EQ(SavedState(view), expected);
}

// The load must consume all 30 bytes and a second save must give the record back exactly, so
// rotations beyond one turn are kept as loaded, not reduced.
TEST(ViewState, LoadingReproducesTheStoredValuesRotationsOutsideOneTurnIncluded) {
  TQv3DView view(nullptr);
  vcl::TMemoryStream stream = StreamOf(kRecord);
  view.LoadViewStateFromStream(stream);
  EXPECT_EQ(stream.Position(), 30);
  EXPECT_EQ(view.MouseInteract(), qviRotateSceneXY);
  EXPECT_EQ(view.Color(), 0x123456);
  EXPECT_EQ(view.Distance(), 250);
  EXPECT_EQ(view.TranslateX(), -30);
  EXPECT_EQ(view.TranslateY(), 40);
  EXPECT_EQ(view.RotateX(), 720);
  EXPECT_EQ(view.RotateY(), -400);
  EXPECT_EQ(view.RotateZ(), 5);
  EXPECT_EQ(SavedState(view), kRecord);
}

// The bytes to load, whether EReadError is expected, and the stream position expected when nothing
// is raised.
struct RejectCase {
  std::string name;
  Bytes bytes;
  bool raises;
  std::int64_t consumed;  // checked when nothing is raised
};
void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }

class RejectedRecord : public testing::TestWithParam<RejectCase> {};

// The saved state before and after must match, so a rejected record may change no field of the
// view, not even fields read before the fault.
TEST_P(RejectedRecord, LeavesTheViewAsItWas) {
  TQv3DView view(nullptr);
  view.SetDistance(77);
  view.SetRotateZ(12);
  const Bytes before = SavedState(view);
  vcl::TMemoryStream stream = StreamOf(GetParam().bytes);
  if (GetParam().raises) {
    EXPECT_THROW(view.LoadViewStateFromStream(stream), vcl::EReadError);
  } else {
    view.LoadViewStateFromStream(stream);
    EXPECT_EQ(stream.Position(), GetParam().consumed);
  }
  EXPECT_EQ(SavedState(view), before);
}

// bytes is a copy, so kRecord itself stays unchanged.
Bytes WithByte(Bytes bytes, std::size_t at, unsigned char value) {
  bytes[at] = value;
  return bytes;
}

// A foreign first byte is consumed alone without an exception, an unknown mode raises, and so does
// every prefix of 0 to 29 bytes: 32 cases in all.
std::vector<RejectCase> RejectCases() {
  std::vector<RejectCase> cases{
      {"ForeignMarkerConsumesOneByte", WithByte(kRecord, 0, 1), false, 1},
      {"UnknownMouseMode", WithByte(kRecord, 1, 7), true, 0},
  };
  for (std::size_t length = 0; length < kRecord.size(); ++length)
    cases.push_back({"TruncatedTo" + std::to_string(length),
                     Bytes(kRecord.begin(), kRecord.begin() + length), true, 0});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedRecord, testing::ValuesIn(RejectCases()),
    [](const testing::TestParamInfo<RejectCase>& info) { return info.param.name; });

} // namespace
