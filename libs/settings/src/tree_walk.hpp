#pragma once
// Descriptor-based helpers of the storage walks.

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "velmora/core/result.hpp"
#include "velmora/settings/storage_error.hpp"

namespace velmora::settings::detail {

// An open directory and the device it lives on; closed when the last reference goes.
struct DirHandle {
  int fd = -1;
  dev_t dev = 0;
  DirHandle() = default;
  DirHandle(const DirHandle&) = delete;
  DirHandle& operator=(const DirHandle&) = delete;
  ~DirHandle();
};
using DirRef = std::shared_ptr<DirHandle>;

// openat(parent, name, O_DIRECTORY | O_NOFOLLOW): a link or a non-directory fails.
core::Result<DirRef, std::error_code> open_dir_at(int parent, const char* name);

struct Listing {
  std::vector<std::string> names;
  std::error_code open_error;   // listing the folder failed
  std::error_code entry_error;  // reading one entry failed
};
Listing list_dir(const DirHandle& dir);

core::Result<void, StorageError> copy_symlink_at(int src_dir, const char* src_name, int dst_dir, const char* dst_name);

}  // namespace velmora::settings::detail
