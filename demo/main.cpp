// qvdemo: the program `make run` starts. Until the views exist it builds a small scene,
// reports what the machine offers and says that there is nothing to show yet.
#include <qv3d.h>

#include <cstdio>

int main() {
  qv3d::TQv3DWorld world(nullptr);
  auto* mesh = new qv3d::TQv3DObject(&world);
  mesh->Name = "triangle";
  mesh->Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  mesh->CalcBox();
  std::printf("qvdemo: a scene of %d mesh(es); private OpenGL context: %s\n",
              world.GetObjectsCount(), world.PrivateRC ? "available" : "not available");
  std::printf("qvdemo: no view component exists yet, so nothing is shown\n");
  return 0;
}
