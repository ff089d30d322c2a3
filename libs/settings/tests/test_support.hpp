#pragma once
// A tmpfs mount for the settings tests; folders and files come from velmora_test_support.

#include <filesystem>

namespace velmora::settings::testing {

namespace fs = std::filesystem;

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
