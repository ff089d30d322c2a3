#include "text_util.hpp"

#include "velmora/core/utf8.hpp"

namespace velmora::worker {

std::string trim_white_space(std::string_view text) {
  std::size_t begin = text.size();
  std::size_t end = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t at = pos;
    if (core::is_unicode_white_space(core::utf8_next(text, pos))) continue;
    if (begin == text.size()) begin = at;
    end = pos;
  }
  if (begin >= end) return {};
  return std::string(text.substr(begin, end - begin));
}

std::string path_text(const std::filesystem::path& path) { return core::utf8_lossy(path.native()); }

}  // namespace velmora::worker
