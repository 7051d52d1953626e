// Loading a package into a fresh process (package_probe): the floating-point control it sets,
// the language resource module it picks from the locale, and unloading.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

extern char** environ;

namespace {

// Runs package_probe with exactly the environment given; its "key=value" lines.
std::map<std::string, std::string> Probe(const std::string& command, const std::string& package,
                                         const std::vector<std::string>& environment = {}) {
  int pipeFds[2];
  EXPECT_EQ(pipe(pipeFds), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<char*> argv{const_cast<char*>(PACKAGE_PROBE), const_cast<char*>(command.c_str()),
                          const_cast<char*>(package.c_str()), nullptr};
  std::vector<char*> envp;
  for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
  // A sanitized build's options reach the probe too; they change nothing it reports.
  std::vector<std::string> sanitizerOptions;
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
    if (const char* value = std::getenv(name)) sanitizerOptions.push_back(std::string(name) + "=" + value);
  for (std::string& variable : sanitizerOptions) envp.push_back(variable.data());
  envp.push_back(nullptr);
  pid_t pid;
  EXPECT_EQ(posix_spawn(&pid, PACKAGE_PROBE, &actions, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  std::string output;
  char buffer[256];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "probe " << command << " ended with " << status;
  std::map<std::string, std::string> values;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    const auto equals = line.find('=');
    if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return values;
}

TEST(RuntimePackageLoad, MasksEveryFloatingPointExceptionBeforeAnyComponentExists) {
  auto values = Probe("fpu", RUNTIME_PACKAGE);
  // Bit 6 of the control word is reserved and reads as set.
  EXPECT_EQ(std::stoi(values["cw"], nullptr, 16) & ~0x0040, 0x133F) << values["cw"];
  EXPECT_EQ(values["mxcsr_masks"], "1f80");
  EXPECT_EQ(values["quotient"], "inf") << "a division by zero gives infinity, not a signal";
}

TEST(DesignPackageLoad, LeavesTheModuleListAndTakesItsClassesOffThePaletteWhenUnloaded) {
  auto values = Probe("unload", DESIGN_PACKAGE);
  EXPECT_EQ(values["loaded"], "1");
  EXPECT_NE(values["loaded_classes"], "0");
  EXPECT_EQ(values["unloaded"], "0");
  EXPECT_EQ(values["unloaded_classes"], "0");
}

struct LanguageCase {
  const char* name;
  std::vector<std::string> modules;      // language module files beside the package, by path
  std::vector<std::string> environment;  // the locale settings
  std::string expected;                  // where the resources come from
};
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class LanguageModule : public testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageModule, IsChosenFromTheLocaleBesideThePackage) {
  const LanguageCase& c = GetParam();
  const fs::path dir = fs::path(TEST_WORK_DIR) / ("language_" + std::string(c.name));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // A hard link keeps the package's own name in its directory; its dependencies are found as
  // they are for the one in the build.
  fs::create_hard_link(RUNTIME_PACKAGE, dir / "pkqvcomp.bpl");
  for (const std::string& module : c.modules) {
    fs::create_directories((dir / module).parent_path());
    fs::copy_file(LANGUAGE_MODULE, dir / module);
  }
  auto values = Probe("resources", (dir / "pkqvcomp.bpl").string(), c.environment);
  EXPECT_EQ(values["resources"], (dir / c.expected).string());
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageModule,
    testing::Values(
        LanguageCase{"none_beside", {}, {"LANG=de_DE.UTF-8"}, "pkqvcomp.bpl"},
        LanguageCase{"territory_first", {"pkqvcomp.de_DE.bpl", "pkqvcomp.de.bpl"},
                     {"LANG=de_DE.UTF-8"}, "pkqvcomp.de_DE.bpl"},
        LanguageCase{"language_alone", {"pkqvcomp.de.bpl"}, {"LANG=de_AT.UTF-8@euro"}, "pkqvcomp.de.bpl"},
        LanguageCase{"lc_all_before_lang", {"pkqvcomp.de.bpl", "pkqvcomp.fr.bpl"},
                     {"LANG=fr_FR", "LC_ALL=de_DE"}, "pkqvcomp.de.bpl"},
        LanguageCase{"c_locale", {"pkqvcomp.de.bpl"}, {"LANG=C"}, "pkqvcomp.bpl"},
        LanguageCase{"locale_that_is_a_path", {"pkqvcomp./de.bpl"}, {"LANG=/de"}, "pkqvcomp.bpl"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
