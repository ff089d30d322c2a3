#pragma once
// What the preview worker sends to the library's media workers when media enter the project or
// change under it. The receiving workers define what they do; these are the fields they get.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <variant>

#include "velmora/models/ids.hpp"
#include "velmora/models/project.hpp"

namespace velmora::worker {

enum class ThumbnailKind : std::uint8_t { Video = 0, AudioOnly = 1, StillImage = 2 };
struct ThumbnailRequest {
  std::filesystem::path path;
  models::MediaId media;
  ThumbnailKind kind = ThumbnailKind::Video;
};

// Filmstrips and waveforms: register the file a media's frames are read from, or refresh all
// after the files under the project changed.
struct StripRegister {
  models::MediaId media;
  std::filesystem::path path;
};
struct StripRefresh {};
using StripRequest = std::variant<StripRegister, StripRefresh>;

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
