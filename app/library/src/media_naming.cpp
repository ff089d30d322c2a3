#include "velmora/library/media_naming.hpp"

#include "velmora/core/hash.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::library {

std::uint64_t media_file_version(const std::filesystem::path& path) {
  return core::fnv1a_64(path.lexically_normal().native());
}

std::string media_display_label(const models::MediaSource& media) {
  const std::filesystem::path& p = media.path;
  // "a/.." and "a/." end in a step, not a file: no final component to show.
  if (p.has_filename()) {
    const std::string name = p.filename().native();
    if (name != "." && name != ".." && core::utf8_valid(name)) return name;
  }
  return "Media " + std::to_string(media.id.value);
}

}  // namespace velmora::library
