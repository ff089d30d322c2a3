#include "velmora/bridge/rules/file_drop.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "file_drop_texts.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::bridge::rules {

namespace {

struct ExtensionRow {
  std::string_view extension;
  bool audio;
};

// The one list of what the library takes in.
constexpr std::array<ExtensionRow, 15> kImportable = {{
    {"mp4", false}, {"mov", false}, {"mkv", false}, {"m4v", false}, {"webm", false},
    {"mp3", true}, {"wav", true}, {"m4a", true}, {"aac", true}, {"ogg", true}, {"flac", true},
    {"png", false}, {"jpg", false}, {"jpeg", false}, {"webp", false},
}};

const ExtensionRow* row_of(std::string_view path) {
  const auto ext = file_extension(path);
  if (!ext) return nullptr;
  const auto it = std::find_if(kImportable.begin(), kImportable.end(), [&](const ExtensionRow& r) { return r.extension == *ext; });
  return it == kImportable.end() ? nullptr : &*it;
}

}  // namespace

std::optional<std::string> file_extension(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  std::string ext(name.substr(dot + 1));
  if (!core::utf8_valid(ext)) return std::nullopt;
  for (char& c : ext) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return ext;
}

bool is_importable_media_path(std::string_view path) { return row_of(path) != nullptr; }

bool is_audio_file_path(std::string_view path) {
  const ExtensionRow* row = row_of(path);
  return row != nullptr && row->audio;
}

std::optional<std::string> import_refusal(const std::filesystem::path& path) {
  // stat() never opens the file, so a FIFO or a device cannot block here.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    return core::fill(texts::kCannotReadFile, {path.string(), std::string(std::strerror(errno))});
  }
  if (S_ISREG(st.st_mode)) return std::nullopt;
  return core::fill(texts::kNotARegularFile, {path.string()});
}

std::optional<TimelineDropPoint> timeline_drop_point(const TimelineDropFrame& f, double x, double y) {
  if (!f.editor_shown || f.preview_maximized) return std::nullopt;
  if (!(f.body_width > 0) || !(f.body_height > 0)) return std::nullopt;
  if (!(x >= f.body_x && x < f.body_x + f.body_width && y >= f.body_y && y < f.body_y + f.body_height)) return std::nullopt;
  if (!(f.row_pitch > 0) || !(f.zoom > 0)) return std::nullopt;
  const double ticks = std::round((x - f.lanes_x - f.scroll_x) / f.zoom);
  const double rows = std::floor((y - f.lanes_y - f.scroll_y) / f.row_pitch) - 1.0;
  // Far outside any project: held at the 64-bit range rather than converted past it.
  constexpr double kLimit = 9.0e18;
  return TimelineDropPoint{static_cast<std::int64_t>(std::clamp(rows, -kLimit, kLimit)),
                           static_cast<std::int64_t>(std::clamp(std::max(ticks, 0.0), 0.0, kLimit))};
}

}  // namespace velmora::bridge::rules
