#include "scratch.hpp"

#include <algorithm>

#include "velmora/engine/engine.hpp"
#include "velmora/models/edits/media.hpp"
#include "velmora/models/error.hpp"

namespace velmora::library {

namespace {

constexpr core::Rational kStillRate{1000, 1};
constexpr std::int64_t kStillFrames = 5000;

}  // namespace

core::Result<ScratchSource, std::string> scratch_source_new(const std::string& name, const std::filesystem::path& path,
                                                            const media::MediaProbe& probe, ScratchKind kind) {
  const bool still = kind == ScratchKind::Preview && probe.is_image;
  const core::Rational rate = still ? kStillRate : probe.frame_rate;
  std::int64_t duration = still ? kStillFrames : probe.duration;
  if (kind == ScratchKind::Proxy) duration = std::max<std::int64_t>(probe.duration - 1, 1);

  models::MediaSource media;
  auto id = models::id_allocate<models::MediaId>();
  if (!id) return core::err(id.error().display());
  media.id = *id;
  media.path = path;
  media.width = probe.width;
  media.height = probe.height;
  media.frame_rate = rate;
  media.duration = core::RationalTime(duration, rate);
  media.has_audio = kind == ScratchKind::Preview && !still && probe.has_audio;
  media.is_image = still;

  ScratchSource s{engine::project_new(name, rate.num, rate.den), rate, std::max<std::int64_t>(duration, 1)};
  models::project_insert_media(s.project, media);
  models::Track track;
  auto track_id = models::id_allocate<models::TrackId>();
  if (!track_id) return core::err(track_id.error().display());
  track.id = *track_id;
  track.kind = models::TrackKind::Video;
  track.name = "Media";
  models::timeline_add_track(s.project.timeline, std::move(track));
  const core::TimeRange source(core::RationalTime(0, rate), core::RationalTime(s.length, rate));
  auto clip = models::project_insert_media_clip(s.project, *track_id, media.id, source, core::RationalTime(0, rate));
  if (!clip) return core::err(clip.error().display());
  return s;
}

}  // namespace velmora::library
