#include "catalog_refresh.hpp"

#include <sys/stat.h>

#include "velmora/cloud/client.hpp"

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

bool checksum_matches(const fs::path& path, std::string_view expected) {
  if (expected.empty()) return true;
  auto digest = cloud::sha256_file_hex(path);
  if (!digest || digest->size() != expected.size()) return false;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const char a = (*digest)[i];
    const char b = expected[i];
    const char lower_b = (b >= 'A' && b <= 'Z') ? static_cast<char>(b - 'A' + 'a') : b;
    if (a != lower_b) return false;
  }
  return true;
}

}  // namespace velmora::library
