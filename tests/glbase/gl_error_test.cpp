// ShowGLError: every pending error's GLU text, then the one for no error, each with ", ".
#include "recording_base.h"

#include <gtest/gtest.h>

#include <GL/glu.h>
#include <dlfcn.h>

#include <deque>

using namespace qv3d;

namespace {
std::deque<GLenum> queuedErrors;
}

// Drivers may keep several error flags; Mesa keeps one, so two pending errors cannot be made
// here. This glGetError, to which the library resolves through the executable, hands out
// queued errors first and then asks the driver.
extern "C" GLenum glGetError() {
  if (!queuedErrors.empty()) {
    GLenum error = queuedErrors.front();
    queuedErrors.pop_front();
    return error;
  }
  static auto driver = reinterpret_cast<GLenum (*)()>(dlsym(RTLD_NEXT, "glGetError"));
  return driver();
}

namespace {

std::string errorText(GLenum error) {
  return reinterpret_cast<const char*>(gluErrorString(error)) + std::string(", ");
}

struct ErrorCase {
  const char* name;
  std::vector<GLenum> raise;   // errors caused before the call, in order (GL_INVALID_ENUM only)
  std::vector<GLenum> queued;  // errors held by further flags, reported first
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
  for (GLenum error : GetParam().queued) expected += errorText(error);
  queuedErrors.assign(GetParam().queued.begin(), GetParam().queued.end());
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
    testing::Values(ErrorCase{"NoError", {}, {}}, ErrorCase{"OneError", {GL_INVALID_ENUM}, {}},
                    ErrorCase{"TwoErrors", {}, {GL_INVALID_ENUM, GL_INVALID_VALUE}}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

} // namespace
