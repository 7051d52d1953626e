// ShowGLError: every pending error's GLU text, then the one for no error, each with ", ".
#include "recording_base.h"

#include <gtest/gtest.h>

#include <GL/glu.h>

using namespace qv3d;

namespace {

std::string errorText(GLenum error) {
  return reinterpret_cast<const char*>(gluErrorString(error)) + std::string(", ");
}

struct ErrorCase {
  const char* name;
  std::vector<GLenum> raise;  // errors caused before the call, in order (GL_INVALID_ENUM only)
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class ShowGLErrorTexts : public testing::TestWithParam<ErrorCase> {};

TEST_P(ShowGLErrorTexts, ListTheErrorsThenNoError) {
  vcl::TForm form(nullptr);
  gltest::RecordingBase base(nullptr);
  base.SetParent(&form);
  form.Show();
  ASSERT_NE(base.RenderingContext, nullptr);
  win::wglMakeCurrent(base.Canvas()->Handle(), base.RenderingContext);
  std::string expected;
  for (GLenum error : GetParam().raise) {
    if (error == GL_INVALID_ENUM) glEnable(0xFFFF);
    expected += errorText(error);
  }
  expected += errorText(GL_NO_ERROR);
  std::vector<std::string> shown;
  vcl::TShowMessageProc previous =
      vcl::SetShowMessageProc([&](const std::string& text) { shown.push_back(text); });
  ShowGLError();
  vcl::SetShowMessageProc(previous);
  win::wglMakeCurrent(nullptr, nullptr);
  EXPECT_EQ(shown, std::vector<std::string>{expected});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowGLErrorTexts,
    // Mesa keeps one error flag, so a second error cannot be pending at the same time here.
    testing::Values(ErrorCase{"NoError", {}}, ErrorCase{"OneError", {GL_INVALID_ENUM}}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

} // namespace
