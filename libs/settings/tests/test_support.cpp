#include "test_support.hpp"

#include <sys/mount.h>

namespace velmora::settings::testing {

TmpfsMount::TmpfsMount(const fs::path& where) : where_(where) {
  fs::create_directories(where);
  mounted_ = ::mount("tmpfs", where.c_str(), "tmpfs", 0, "size=16m") == 0;
}

TmpfsMount::~TmpfsMount() {
  if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
}

}  // namespace velmora::settings::testing
