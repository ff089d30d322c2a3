#include "velmora/library/media_naming.hpp"

#include "velmora/core/hash.hpp"

namespace velmora::library {

std::uint64_t media_file_version(const std::filesystem::path& path) {
  return core::fnv1a_64(path.lexically_normal().native());
}

}  // namespace velmora::library
