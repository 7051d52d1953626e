// Writing one seed file of a fuzz corpus; the corpus makers stop at the first failure.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

inline void SaveCorpusFile(const std::string& dir, const std::string& name,
                           const std::vector<unsigned char>& bytes) {
  const std::string path = dir + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::fclose(file);
}
