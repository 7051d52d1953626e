// qvtool: prepares scenes on the command line: inspects QVV and 3DS files, converts them
// between record forms, builds reduction tables, bakes meshes down, exports Pascal arrays and
// renders thumbnails.
#include "command_line.h"
#include "commands.h"

#include <rtl/exceptions.h>

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

using qvtool::Command;

// FindCommand takes the first exact name match in this order, and the overview lists the commands
// in the same order.
const Command kCommands[] = {
    {"info", "IN", "meshes of a QVV or 3DS file: names, counts, record form, box",
     qvtool::RunInfo},
    {"convert", "IN OUT [--compressed|--plain] [--normals] [--tables|--no-tables]",
     "3DS or QVV in, QVV out, in the chosen record form (default: the input's)",
     qvtool::RunConvert},
    {"tables", "IN OUT", "builds the reduction tables of every mesh", qvtool::RunTables},
    {"reduce", "IN OUT --vertices N", "bakes every mesh down to N vertices", qvtool::RunReduce},
    {"pascal", "IN OUT.pas --name NAME", "writes the scene as a Pascal constant array",
     qvtool::RunPascal},
    {"render", "IN OUT.png [--size WxH] [--distance N] [--rotate X,Y,Z] [--color #RRGGBB] [--wire]",
     "draws the scene as a scene view would into a PNG picture, with no display needed",
     qvtool::RunRender},
};

// This text ends both the overview and every command's usage.
constexpr const char* kFilesAndExitCodes =
    "IN may be - for a QVV scene on standard input, OUT - for standard output. An output is\n"
    "written whole or not at all; a command that writes no scene refuses its input as output.\n"
    "\n"
    "exit codes: 0 done, 1 the operation failed, 2 bad usage\n";

void PrintOverview(std::FILE* out) {
  std::fprintf(out, "usage: qvtool COMMAND ARGS...  (qvtool COMMAND --help for one)\n"
                    "       qvtool --version\n\n");
  // Names are padded to eight columns so the summaries line up.
  for (const Command& c : kCommands) std::fprintf(out, "  %-8s %s\n", c.name, c.summary);
  std::fprintf(out, "\n%s", kFilesAndExitCodes);
}

void PrintUsage(std::FILE* out, const Command& c) {
  std::fprintf(out, "usage: qvtool %s %s\n  %s\n\n%s", c.name, c.usage, c.summary,
               kFilesAndExitCodes);
}

const Command* FindCommand(const char* name) {
  for (const Command& c : kCommands)
    if (std::strcmp(c.name, name) == 0) return &c;
  return nullptr;
}

bool AsksForHelp(const qvtool::Args& args) {
  for (const std::string& arg : args)
    if (arg == "--help" || arg == "-h") return true;
  return false;
}

} // namespace

int main(int argc, char** argv) {
  // --version is honoured only as the first word, before any other check, and words after it are
  // ignored.
  if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("qvtool %s\n", QVCOMP_VERSION);
    return 0;
  }
  // No arguments at all is bad usage: the overview goes to standard error with exit 2. Asking for
  // help prints it to standard output with exit 0.
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    PrintOverview(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  const Command* command = FindCommand(argv[1]);
  if (!command) {
    std::fprintf(stderr, "qvtool: unknown command \"%s\"\n", argv[1]);
    PrintOverview(stderr);
    return 2;
  }
  // The command sees only the words after its own name.
  qvtool::Args args(argv + 2, argv + argc);
  // A help word anywhere among the command's words wins before parsing, even where it would be an
  // option's value.
  if (AsksForHelp(args)) {
    PrintUsage(stdout, *command);
    return 0;
  }
  try {
    return command->run(args);
  } catch (const qvtool::UsageError& e) {
    std::fprintf(stderr, "qvtool %s: %s\n", command->name, e.what());
    PrintUsage(stderr, *command);
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qvtool %s: %s\n", command->name, e.what());
    return 1;
  }
}
