// qvtool pascal: a scene as a Pascal constant array to compile into a program.
#include "command_line.h"
#include "commands.h"
#include "output_file.h"
#include "scene_files.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace qvtool {

namespace {

// Delphi's reserved words, which cannot name a constant.
constexpr const char* kReservedWords[] = {
    "and", "array", "as", "asm", "begin", "case", "class", "const", "constructor",
    "destructor", "dispinterface", "div", "do", "downto", "else", "end", "except", "exports",
    "file", "finalization", "finally", "for", "function", "goto", "if", "implementation", "in",
    "inherited", "initialization", "inline", "interface", "is", "label", "library", "mod",
    "nil", "not", "object", "of", "or", "out", "packed", "procedure", "program", "property",
    "raise", "record", "repeat", "resourcestring", "set", "shl", "shr", "string", "then",
    "threadvar", "to", "try", "type", "unit", "until", "uses", "var", "while", "with", "xor",
};

// Takes a copy so it can lowercase it; Pascal words ignore case, so "Begin" and "BEGIN" both match
// "begin" in the lowercase list.
bool IsReservedWord(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return std::find(std::begin(kReservedWords), std::end(kReservedWords), name) !=
         std::end(kReservedWords);
}

// A letter or underscore, then letters, digits and underscores, and no reserved word: what
// the generated source can declare.
void CheckPascalIdentifier(const std::string& name) {
  // The cast to unsigned char keeps bytes above 127 from reaching isalpha as negative values.
  auto letter = [](unsigned char c) { return std::isalpha(c) || c == '_'; };
  // For example, "_a1" passes, while "1a" fails at its first character and "" fails on emptiness.
  const bool shaped = !name.empty() && letter(name[0]) &&
                      std::all_of(name.begin(), name.end(), [&](unsigned char c) {
                        return letter(c) || std::isdigit(c);
                      });
  if (!shaped)
    throw UsageError("--name takes a Pascal identifier (a letter or _, then letters, digits "
                     "and _), not \"" + name + "\"");
  // Runs after the shape check, so a malformed name gets the shape message even when it resembles
  // a reserved word.
  if (IsReservedWord(name))
    throw UsageError("--name \"" + name + "\" is a reserved word of Pascal");
}

} // namespace

// The name and the input/output clash are checked before OutputFile is made, so a usage error
// creates no temporary file; Commit comes only after the whole array is written, so a failed load
// or save leaves the output as it was.
int RunPascal(const Args& args) {
  CommandLine line(args, {}, {"name"});
  line.ExpectPositionals(2);
  const std::string name = line.Value("name");
  CheckPascalIdentifier(name);
  // With false, even the same path given twice is refused, since this command does not write a
  // scene.
  CheckOutputIsNotInput(line.Positional(0), line.Positional(1), false);
  OutputFile output(line.Positional(1));
  qv3d::TQv3DWorld world(nullptr);
  LoadScene(world, line.Positional(0));
  world.SaveAsDelphiArray(output.Stream(), name);
  output.Commit();
  return 0;
}

} // namespace qvtool
