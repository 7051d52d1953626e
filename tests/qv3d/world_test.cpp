// The scene container: defaults, private context, views, budgets and copying.
#include "test_viewer.h"

#include <qv3d/qv3d.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace qv3d;
using Log = std::vector<std::string>;

namespace {

TEST(World, NewWorldDefaults) {
  TQv3DWorld world(nullptr);
  EXPECT_EQ(world.GetObjectsCount(), 0);
  EXPECT_EQ(world.Views.Count(), 0);
  EXPECT_EQ(world.MaxVertices(), 0);
  EXPECT_EQ(world.RunVertices(), 0);
  EXPECT_TRUE(world.IOParams.Compressed);
  EXPECT_FALSE(world.IOParams.SaveNormals);
  EXPECT_TRUE(world.IOParams.SaveReductionTable);
  ASSERT_TRUE(world.InsertTemplate);
  EXPECT_EQ(world.InsertTemplate->Owner(), nullptr);
  EXPECT_EQ(world.InsertTemplate->Color, (TGLRGB{1, 1, 1}));
  EXPECT_EQ(world.GetObject(-1), nullptr);
  EXPECT_EQ(world.GetObject(0), nullptr);
}

TEST(World, PrivateContextRendersIntoItsBitmap) {
  TQv3DWorld world(nullptr);
  ASSERT_NE(world.PrivateDC, nullptr);
  ASSERT_NE(world.PrivateBitmap, nullptr);
  ASSERT_NE(world.PrivateRC, nullptr);
  win::PIXELFORMATDESCRIPTOR pfd{};
  int format = win::GetPixelFormat(world.PrivateDC);
  ASSERT_GT(win::DescribePixelFormat(world.PrivateDC, format, sizeof(pfd), &pfd), 0);
  EXPECT_EQ(pfd.dwFlags & 0x28u, 0x28u);
  EXPECT_GE(pfd.cDepthBits, 16);
  EXPECT_EQ(win::DCWidth(world.PrivateDC), 2);
  EXPECT_EQ(win::DCHeight(world.PrivateDC), 2);
  EXPECT_TRUE(win::wglMakeCurrent(world.PrivateDC, world.PrivateRC));
  EXPECT_TRUE(glIsEnabled(GL_DITHER));  // a working OpenGL context answers
}

TEST(World, DestructionReleasesThePrivateContext) {
  auto* world = new TQv3DWorld(nullptr);
  win::HGLRC rc = world->PrivateRC;
  win::HDC dc = world->PrivateDC;
  ASSERT_TRUE(win::wglMakeCurrent(dc, rc));
  delete world;
  EXPECT_EQ(win::wglGetCurrentContext(), nullptr);
  EXPECT_FALSE(win::wglDeleteContext(rc));  // already gone: the handle is no longer known
  EXPECT_FALSE(win::DeleteDC(dc));
}

// The display is opened once per process, so this runs in a fresh one that finds no driver.
TEST(WorldDeathTest, WithoutOpenGLTheWorldSimplyHasNoPrivateContext) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl_vendor.json", 1);
        auto* world = new TQv3DWorld(nullptr);
        bool fine = world->PrivateRC == nullptr && world->PrivateDC != nullptr;
        new TQv3DObject(world);
        world->Clear();
        delete world;
        std::exit(fine ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(World, GetObjectAnswersNothingOutsideTheList) {
  TQv3DWorld world(nullptr);
  auto* a = new TQv3DObject(&world);
  auto* b = new TQv3DObject(&world);
  EXPECT_EQ(world.GetObject(0), a);
  EXPECT_EQ(world.GetObject(1), b);
  EXPECT_EQ(world.GetObject(-1), nullptr);
  EXPECT_EQ(world.GetObject(world.GetObjectsCount()), nullptr);
}

TEST(World, FirstViewWithAContextUpdatesLaterOnesShare) {
  Log log;
  TQv3DWorld world(nullptr);
  TestViewer blind("blind", &log, false), first("first", &log), second("second", &log);

  world.AddView(&blind);  // no context: nothing compiled
  EXPECT_TRUE(log.empty());
  // Regression: a form's views are listed before their windows exist; the first one to get
  // a context must still have everything compiled, or the scene stays invisible.
  world.AddView(&first);
  EXPECT_EQ(log, (Log{"blind.Update", "first.Update"}));
  EXPECT_EQ(world.GetValidView(), &first);

  log.clear();
  world.AddView(&second);  // shares the first one's lists: no rebuild
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(world.GetValidView(), &first);

  world.AddView(&first);  // listed once, now at the end; shares the second one's lists
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(world.Views.Count(), 3);
  EXPECT_EQ(world.Views[2], &first);
  EXPECT_EQ(world.GetValidView(), &second);
  world.RemoveView(&blind);
  world.RemoveView(&blind);  // not listed: nothing happens
  EXPECT_EQ(world.Views.Count(), 2);
}

TEST(World, ViewsAreCalledInOrder) {
  Log log;
  TQv3DWorld world(nullptr);
  TestViewer a("a", &log, false), b("b", &log, false);
  world.AddView(&a);
  world.AddView(&b);
  world.PaintViewers();
  world.InvalidateViewers();
  world.Clear();  // empty, and still every view updates
  EXPECT_EQ(log, (Log{"a.Paint", "b.Paint", "a.Invalidate", "b.Invalidate", "a.Update",
                      "b.Update"}));
}

TEST(World, BudgetSettersAlwaysUpdate) {
  Log log;
  TQv3DWorld world(nullptr);
  TestViewer view("v", &log, false);
  world.AddView(&view);
  world.SetMaxVertices(0);  // the current value all the same
  world.SetRunVertices(-5);
  world.SetMaxAndRunVertices(100, 10);
  EXPECT_EQ(log, (Log{"v.Update", "v.Update", "v.Update"}));
  EXPECT_EQ(world.MaxVertices(), 100);
  EXPECT_EQ(world.RunVertices(), 10);
  world.RemoveView(&view);  // the view goes first; the world must not list it then
}

TEST(World, AssignCopiesAnotherWorldsScene) {
  TQv3DWorld source(nullptr), target(nullptr);
  for (const char* name : {"head", "body", "legs"}) (new TQv3DObject(&source))->Name = name;
  source.SetMaxAndRunVertices(500, 50);
  source.InsertTemplate->Color = {1, 0, 0};
  source.IOParams.Compressed = false;
  new TQv3DObject(&target);
  Log log;
  TestViewer view("v", &log, false);
  target.AddView(&view);

  target.Assign(&source);
  ASSERT_EQ(target.GetObjectsCount(), 3);
  EXPECT_EQ(target.GetObject(0)->Name, "head");
  EXPECT_EQ(target.GetObject(2)->Name, "legs");
  EXPECT_NE(target.GetObject(0), source.GetObject(0));
  EXPECT_EQ(target.GetObject(1)->Owner(), &target);
  EXPECT_EQ(target.MaxVertices(), 500);
  EXPECT_EQ(target.RunVertices(), 50);
  EXPECT_EQ(target.InsertTemplate->Color, (TGLRGB{1, 0, 0}));
  EXPECT_TRUE(target.IOParams.Compressed);  // not copied
  EXPECT_EQ(log, (Log{"v.Update"}));

  log.clear();
  vcl::TPersistent other;
  target.Assign(&other);
  target.Assign(&target);
  EXPECT_EQ(target.GetObjectsCount(), 3);
  EXPECT_TRUE(log.empty());
  target.RemoveView(&view);  // the view goes first; freeing the meshes must not reach it
}

TEST(World, OwnerFreesTheWorldAndItsMeshesButNoView) {
  Log log;
  TestViewer view("v", &log);
  {
    vcl::TComponent form(nullptr);
    auto* world = new TQv3DWorld(&form);
    new TQv3DObject(world);
    new TQv3DObject(world);
    world->AddView(&view);
    EXPECT_EQ(form.ComponentCount(), 1);
  }
  EXPECT_EQ(view.GetRenderingContext() != nullptr, true);  // the view itself is untouched
  EXPECT_EQ(log, (Log{"v.Update"}));
}

} // namespace
