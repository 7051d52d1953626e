// qvtool pascal: a scene as a Pascal constant array to compile into a program.
#include "command_line.h"
#include "commands.h"
#include "scene_files.h"

namespace qvtool {

int RunPascal(const Args& args) {
  CommandLine line(args, {}, {"name"});
  line.ExpectPositionals(2);
  const std::string name = line.Value("name");
  CheckOutputIsNotInput(line.Positional(0), line.Positional(1));
  qv3d::TQv3DWorld world(nullptr);
  LoadScene(world, line.Positional(0));
  world.SaveAsDelphiArray(line.Positional(1), name);
  return 0;
}

} // namespace qvtool
