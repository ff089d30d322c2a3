#pragma once
// Temporary folders and small file helpers for the settings tests.

#include <filesystem>
#include <string>

namespace velmora::settings::testing {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

void write_file(const fs::path& p, const std::string& bytes);
std::string read_file(const fs::path& p);
// Every name in `dir` (not recursive), sorted.
std::string list_names(const fs::path& dir);

}  // namespace velmora::settings::testing
