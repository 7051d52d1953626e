// Parsing of a command's words.
#include "command_line.h"

#include <charconv>

namespace qvtool {

CommandLine::CommandLine(const std::vector<std::string>& args,
                         const std::set<std::string>& flagNames,
                         const std::set<std::string>& valueNames) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Any word not starting with "--" is a positional, including "-" and single-dash words. A bare
    // "--" is also a positional and does not stop option parsing.
    if (arg.rfind("--", 0) != 0 || arg == "--") {
      positionals_.push_back(arg);
      continue;
    }
    std::string name = arg.substr(2);
    std::string value;
    bool inlineValue = false;
    // The split is at the first '=', so "--name=a=b" gives the value "a=b", and "--name=" gives an
    // empty value.
    if (auto eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
      inlineValue = true;
    }
    // A flag written with "=value" is not taken as a flag, so unless the name is also a valued
    // option it ends as an unknown option.
    if (flagNames.count(name) && !inlineValue) {
      flags_.insert(name);
    } else if (valueNames.count(name)) {
      if (!inlineValue) {
        if (i + 1 >= args.size()) throw UsageError("--" + name + " needs a value");
        // The next word is always taken as the value, even when it starts with "--"; i moves past
        // it.
        value = args[++i];
      }
      // A repeated option keeps its last value.
      values_[name] = value;
    } else {
      throw UsageError("unknown option " + arg);
    }
  }
}

void CommandLine::ExpectPositionals(std::size_t count) const {
  if (positionals_.size() != count)
    throw UsageError("expected " + std::to_string(count) + " file name(s), got " +
                     std::to_string(positionals_.size()));
}

bool CommandLine::Has(const std::string& name) const {
  return flags_.count(name) || values_.count(name);
}

std::string CommandLine::Value(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) throw UsageError("--" + name + " is required");
  return it->second;
}

long long CommandLine::IntegerValue(const std::string& name) const {
  std::string text = Value(name);
  long long number = 0;
  // from_chars accepts a leading '-' but no '+' or spaces. The end check rejects trailing text
  // such as "12x", and an out-of-range number yields an error code, so both become usage errors.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size())
    throw UsageError("--" + name + " takes a whole number, not \"" + text + "\"");
  return number;
}

} // namespace qvtool
