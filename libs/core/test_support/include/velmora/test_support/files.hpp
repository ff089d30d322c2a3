#pragma once
// Scratch folders and whole-file helpers for every library's tests (the velmora_test_support
// target).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::test_support {

// A private folder under the system temp folder, "velmora-<tag>-XXXXXX", removed with everything
// in it by the destructor (owner permissions are put back first, so a test may lock it).
class TempDir {
 public:
  explicit TempDir(std::string_view tag = "test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const noexcept { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// The whole file; empty when it cannot be read.
std::string read_all(const std::filesystem::path& path);
// Creates the parent folders, then writes `bytes` over the file.
void write_file(const std::filesystem::path& path, std::string_view bytes);
// The names in `dir` (not recursive), sorted.
std::vector<std::string> dir_entries(const std::filesystem::path& dir);
// The same names joined with ",".
std::string list_names(const std::filesystem::path& dir);

}  // namespace velmora::test_support
