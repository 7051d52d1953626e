// The qvtool commands. Each takes its own words (after the command name), writes results to
// standard output and returns the exit code; errors propagate as exceptions.
#pragma once

#include <string>
#include <vector>

namespace qvtool {

using Args = std::vector<std::string>;

struct Command {
  const char* name;
  const char* usage;    // the words after "qvtool NAME"
  const char* summary;  // one line for the overview
  int (*run)(const Args& args);
};

int RunInfo(const Args& args);
int RunConvert(const Args& args);
int RunTables(const Args& args);
int RunReduce(const Args& args);
int RunPascal(const Args& args);
int RunRender(const Args& args);

} // namespace qvtool
