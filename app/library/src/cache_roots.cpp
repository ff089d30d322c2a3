#include "velmora/library/cache_roots.hpp"

namespace velmora::library {

namespace {

using settings::CacheId;
namespace fs = std::filesystem;

constexpr std::array<CacheId, 4> kMediaCaches{CacheId::Download, CacheId::Luts, CacheId::Lottie, CacheId::Templates};

bool well_formed(const fs::path& p) {
  if (p.empty() || !p.is_absolute()) return false;
  if (p.native().find('\0') != std::string::npos) return false;
  bool has_normal = false;
  for (const fs::path& part : p) {
    if (part == "..") return false;
    if (part != "/" && part != "." && !part.empty()) has_normal = true;
  }
  return has_normal;
}

}  // namespace

std::optional<std::array<CacheRoot, 4>> project_media_cache_roots(const settings::StorageLayout& layout) {
  std::array<CacheRoot, 4> roots;
  for (std::size_t i = 0; i < kMediaCaches.size(); ++i) {
    auto dir = settings::storage_layout_cache_dir(layout, kMediaCaches[i]);
    if (!dir) return std::nullopt;
    roots[i] = {kMediaCaches[i], std::move(*dir)};
  }
  for (const auto& root : roots) {
    if (!well_formed(root.second)) return std::nullopt;
  }
  for (std::size_t i = 0; i < roots.size(); ++i) {
    for (std::size_t j = i + 1; j < roots.size(); ++j) {
      if (settings::storage_paths_overlap(roots[i].second, roots[j].second)) return std::nullopt;
    }
  }
  return roots;
}

}  // namespace velmora::library
