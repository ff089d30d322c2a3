#include "catalog_refresh.hpp"

#include <sys/stat.h>


namespace velmora::library {

LayoutFolders layout_folders(const settings::SharedStorageLayout& layout, std::optional<settings::CacheId> assets) {
  const auto guard = settings::storage_layout_read(layout);
  LayoutFolders f;
  f.generation = guard.generation;
  f.catalog = settings::storage_layout_cache_dir(guard.layout, settings::CacheId::Catalog);
  if (assets) f.assets = settings::storage_layout_cache_dir(guard.layout, *assets);
  return f;
}

bool layout_moved_since(const settings::SharedStorageLayout& layout, std::uint64_t generation) {
  return settings::storage_layout_read(layout).generation != generation;
}

bool is_plain_file(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace velmora::library
