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

namespace velmora::settings::testing {

// A small tmpfs mounted at `where` for the life of the object, when the machine allows it
// (root in a container usually may); mounted() tells.
class TmpfsMount {
 public:
  explicit TmpfsMount(const fs::path& where);
  ~TmpfsMount();
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;
  bool mounted() const { return mounted_; }

 private:
  fs::path where_;
  bool mounted_ = false;
};

}  // namespace velmora::settings::testing
