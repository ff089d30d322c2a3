#pragma once
// The one-clip projects the media workers render from: a media on a "Media" video track, the
// timeline at the media's own rate, the canvas following the footage.

#include <cstdint>
#include <filesystem>
#include <string>

#include "velmora/core/result.hpp"
#include "velmora/core/time.hpp"
#include "velmora/media/probe.hpp"
#include "velmora/models/project.hpp"

namespace velmora::library {

struct ScratchSource {
  models::Project project;
  core::Rational rate;
  std::int64_t length = 1;  // frames of the clip, at least 1
};

enum class ScratchKind : std::uint8_t {
  // Pictures only, one frame shorter than the probe (a last frame that fails to decode never
  // stops a proxy).
  Proxy,
  // As probed; a still image plays at 1000/1 for five seconds.
  Preview,
};

// "scratch project" errors are the model error's display text.
core::Result<ScratchSource, std::string> scratch_source_new(const std::string& name, const std::filesystem::path& path,
                                                            const media::MediaProbe& probe, ScratchKind kind);

}  // namespace velmora::library
