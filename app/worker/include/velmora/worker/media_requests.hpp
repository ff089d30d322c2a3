#pragma once
// What the preview worker sends to the library's media workers when media enter the project or
// change under it. The receiving workers define what they do; these are the fields they get.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <variant>
#include <vector>

#include "velmora/models/ids.hpp"
#include "velmora/models/project.hpp"

namespace velmora::worker {

enum class ThumbnailKind : std::uint8_t { Video = 0, AudioOnly = 1, StillImage = 2 };
struct ThumbnailRequest {
  std::filesystem::path path;
  models::MediaId media;
  ThumbnailKind kind = ThumbnailKind::Video;
};

// Filmstrips and waveforms: register the file a media's frames are read from, name the proxy
// that replaces it for pictures (waveforms stay with the registered file), or refresh all after
// the files under the project changed. The timeline asks for the tiles it lacks; `version`
// (library::media_file_version of the path it shows) keeps tiles of a relinked file apart.
struct StripRegister {
  models::MediaId media;
  std::filesystem::path path;
};
struct StripUseProxy {
  models::MediaId media;
  std::filesystem::path proxy;
};
struct StripRefresh {};
struct StripFilmstrip {
  models::MediaId media;
  std::uint64_t version = 0;
  std::vector<std::int64_t> times_us;  // source times
};
struct StripWaveform {
  std::int32_t level = 0;  // tiles span 2^level seconds
  models::MediaId media;
  std::uint64_t version = 0;
  std::vector<std::int64_t> starts_us;
};
using StripRequest = std::variant<StripRegister, StripUseProxy, StripRefresh, StripFilmstrip, StripWaveform>;

// Sent only for media with pictures that are not still images.
struct ProxyRequest {
  std::filesystem::path path;
  models::MediaId media;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The audio mixer follows every edit with a copy of the project (immutable, shared with the UI's
// projection of the same moment).
using MixerProject = std::shared_ptr<const models::Project>;

}  // namespace velmora::worker
