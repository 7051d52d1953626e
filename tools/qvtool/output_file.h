// An output file of qvtool, written whole or not at all. The bytes go to a temporary file
// first; only when they are complete do they reach the output. The output is the target a
// symbolic link leads to, never the link; a regular file is replaced by renaming and keeps its
// mode, a file with other hard links, a FIFO or a device is written into, and "-" is standard
// output.
#pragma once

#include "output_stream.h"

#include <memory>
#include <string>
#include <sys/types.h>

namespace qvtool {

class OutputFile {
public:
  // Prepares the temporary file for the output named path ("-" for standard output); raises
  // EFCreateError naming path when that cannot be done.
  explicit OutputFile(const std::string& path);
  // Removes the temporary file unless Commit has moved it into place.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Where the output's bytes are written.
  OutputStream& Stream() { return *stream_; }
  // Puts the complete bytes in place of the output; raises EWriteError naming the output when
  // that fails, leaving the output as it was where it can.
  void Commit();

private:
  enum class Placement { Rename, CopyInto, StandardOutput };

  void CopyTo(int fd);

  std::string path_;        // as the user gave it
  std::string target_;      // the file the output is, links followed
  Placement placement_;
  mode_t mode_ = 0;         // of the renamed file
  std::string temporary_;   // the temporary file's name while it has one
  std::unique_ptr<OutputStream> stream_;
};

} // namespace qvtool
