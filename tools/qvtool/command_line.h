// The words of one qvtool command: its positional arguments and its --options.
#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace qvtool {

// A command line that does not fit the command; main prints it with the command's usage.
class UsageError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

class CommandLine {
public:
  // Splits args into positionals, flags (from flagNames) and valued options (from
  // valueNames, written "--name value" or "--name=value"); anything else is a UsageError.
  CommandLine(const std::vector<std::string>& args, const std::set<std::string>& flagNames,
              const std::set<std::string>& valueNames);

  // Exactly count positionals, or a UsageError.
  void ExpectPositionals(std::size_t count) const;
  const std::string& Positional(std::size_t index) const { return positionals_.at(index); }
  bool Has(const std::string& name) const;
  // The option's value; a UsageError when it is missing and required.
  std::string Value(const std::string& name) const;
  // The option's value as a whole number; a UsageError when it is not one.
  long long IntegerValue(const std::string& name) const;

private:
  std::vector<std::string> positionals_;
  std::set<std::string> flags_;
  std::map<std::string, std::string> values_;
};

} // namespace qvtool
