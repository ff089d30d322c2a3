#pragma once
// Small projects built in code for the render tests.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "velmora/models/project.hpp"
#include "velmora/models/timeline.hpp"

namespace velmora::render::testing {

inline models::Project empty_project(core::Rational rate = {30, 1},
                                     models::CanvasAspect aspect = models::CanvasAspect::R16x9) {
  models::Project p;
  p.timeline = models::timeline_new(rate.num, rate.den);
  p.timeline.canvas.aspect = aspect;
  return p;
}

inline models::TrackId add_track(models::Project& p, models::TrackKind kind) {
  models::Track t;
  t.id = models::TrackId(p.timeline.tracks.size() + 1);
  t.kind = kind;
  t.name = "t";
  const auto id = t.id;
  p.timeline.tracks.emplace(id, std::move(t));
  p.timeline.order.push_back(id);
  return id;
}

inline std::uint64_t next_clip_id() {
  static std::uint64_t n = 1000;
  return ++n;
}

inline models::Clip& add_clip(models::Project& p, models::TrackId track, models::ClipSource content,
                              std::int64_t start, std::int64_t duration) {
  models::Clip c;
  c.id = models::ClipId(next_clip_id());
  c.content = std::move(content);
  c.timeline = {core::RationalTime(start, p.timeline.frame_rate), core::RationalTime(duration, p.timeline.frame_rate)};
  const auto id = c.id;
  auto& tr = p.timeline.tracks.at(track);
  p.timeline.clip_index[id] = track;
  return tr.clips.emplace(id, std::move(c)).first->second;
}

inline models::MediaId add_media(models::Project& p, const std::filesystem::path& path, std::uint32_t w,
                                 std::uint32_t h, bool audio, bool image, core::Rational rate = {30, 1}) {
  models::MediaSource m;
  m.id = models::MediaId(p.media.size() + 1);
  m.path = path;
  m.width = w;
  m.height = h;
  m.has_audio = audio;
  m.is_image = image;
  m.frame_rate = rate;
  const auto id = m.id;
  p.media.emplace(id, std::move(m));
  return id;
}

inline models::ClipSource media_range(models::MediaId media, std::int64_t start, std::int64_t duration,
                                      core::Rational rate = {30, 1}) {
  return models::ClipSource::Media{media, {core::RationalTime(start, rate), core::RationalTime(duration, rate)}};
}

// Runs a shell command line built by the test itself (fixed arguments only).
inline bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

}  // namespace velmora::render::testing
