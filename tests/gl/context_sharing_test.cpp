// Rendering contexts sharing display lists, and contexts used from more than one thread.
#include "bitmap_target.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

using namespace win;
using namespace gltest;

namespace {

TEST(ContextSharing, ListsMadeInOneContextAreCallableFromAnother) {
  BitmapTarget first(2, 2);
  BitmapTarget second(2, 2);
  ASSERT_TRUE(first.makeCurrent());
  GLuint paintRed = glGenLists(1);
  ASSERT_NE(paintRed, 0u);
  glNewList(paintRed, GL_COMPILE);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEndList();

  EXPECT_EQ(wglShareLists(first.rc, second.rc), TRUE);
  ASSERT_TRUE(second.makeCurrent());
  EXPECT_TRUE(glIsList(paintRed));
  GLuint another = glGenLists(1);
  EXPECT_NE(another, paintRed) << "list names are unique across contexts";
  glViewport(0, 0, 2, 2);
  glCallList(paintRed);
  ASSERT_EQ(wglMakeCurrent(nullptr, nullptr), TRUE);
  EXPECT_EQ(second.rgbAt(0, 0), red);
}

TEST(ContextSharing, ShareListsNeedsTwoLiveContexts) {
  BitmapTarget target(1, 1);
  EXPECT_EQ(wglShareLists(target.rc, target.rc), TRUE);
  EXPECT_EQ(wglShareLists(target.rc, nullptr), FALSE);
  EXPECT_EQ(wglShareLists(nullptr, target.rc), FALSE);
}

// Each thread binds its own contexts: a context current on one thread can neither be made
// current on nor deleted from another, and is free again once its thread released it.
TEST(ContextSharing, ContextCurrentOnAnotherThread) {
  BitmapTarget target(2, 2);
  std::promise<bool> current;
  std::promise<void> mayRelease;
  std::thread worker([&] {
    bool madeCurrent = target.makeCurrent();
    if (madeCurrent) {
      glViewport(0, 0, 2, 2);
      clearTo(0, 0, 1);
    }
    current.set_value(madeCurrent);
    mayRelease.get_future().wait();
    wglMakeCurrent(nullptr, nullptr);
  });
  ASSERT_TRUE(current.get_future().get());
  EXPECT_EQ(wglGetCurrentContext(), nullptr) << "current contexts are per thread";
  EXPECT_EQ(wglMakeCurrent(target.dc, target.rc), FALSE);
  EXPECT_EQ(wglDeleteContext(target.rc), FALSE);
  mayRelease.set_value();
  worker.join();

  EXPECT_EQ(target.rgbAt(1, 1), blue) << "the worker's rendering reached the bitmap";
  EXPECT_TRUE(target.makeCurrent());
  EXPECT_EQ(wglMakeCurrent(nullptr, nullptr), TRUE);
}

// Contexts made on another thread are desktop OpenGL contexts sharing the same lists.
TEST(ContextSharing, ContextMadeOnAnotherThreadSeesTheLists) {
  BitmapTarget target(2, 2);
  ASSERT_TRUE(target.makeCurrent());
  GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glEndList();
  ASSERT_EQ(wglMakeCurrent(nullptr, nullptr), TRUE);

  bool made = false, current = false, sharesList = false;
  std::thread([&] {
    HGLRC rc = wglCreateContext(target.dc);
    made = rc != nullptr;
    current = wglMakeCurrent(target.dc, rc) == TRUE;
    sharesList = glIsList(list) == GL_TRUE;
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc);
  }).join();
  EXPECT_TRUE(made);
  EXPECT_TRUE(current);
  EXPECT_TRUE(sharesList);
}

} // namespace
