#pragma once
// A small project that exercises every lane and link rule of the validator, at 30 fps:
//
//   track 2 audio   [20: 0-90 link A] [21: 100-130]
//   track 6 audio   (empty)
//   track 1 video*  [10: 0-90 link A, blur+vignette][11: 90-180]  [12: 300-330 sound-only] [13: 400-430 freeze]
//                    10 → 11 crossfade
//   track 5 video, locked  [50: 0-30 still image]
//   track 7 video   [70: 0-60 link B] [71: 200-230 link B]
//   track 4 sticker [40: 0-60 solid] [41: 100-160 shape, keyframed width]
//   track 3 text    [30: 0-60 text]
//   (* main)  media 1 video+audio 10 s, 2 still image, 3 sound only; marker 100 at 1 s.

#include <cstdint>
#include <utility>

#include "velmora/models/project.hpp"

namespace velmora::ai::testing {

inline constexpr core::Rational kRate{30, 1};

inline core::TimeRange ticks(std::int64_t start, std::int64_t duration) {
  return core::TimeRange(core::RationalTime(start, kRate), core::RationalTime(duration, kRate));
}

inline core::RationalTime at_ticks(std::int64_t ticks) { return core::RationalTime(ticks, kRate); }

inline models::Clip media_clip(std::uint64_t id, std::uint64_t media, std::int64_t start, std::int64_t duration) {
  models::Clip clip;
  clip.id = models::ClipId(id);
  clip.content = models::ClipSource::Media{models::MediaId(media), ticks(0, duration)};
  clip.timeline = ticks(start, duration);
  return clip;
}

inline models::Clip generated_clip(std::uint64_t id, models::Generator generator, std::int64_t start,
                                   std::int64_t duration) {
  models::Clip clip;
  clip.id = models::ClipId(id);
  clip.content = std::move(generator);
  clip.timeline = ticks(start, duration);
  return clip;
}

inline void put_track(models::Project& p, std::uint64_t id, models::TrackKind kind, std::initializer_list<models::Clip> clips) {
  models::Track track;
  track.id = models::TrackId(id);
  track.kind = kind;
  for (const models::Clip& clip : clips) {
    track.clips.emplace(clip.id, clip);
    p.timeline.clip_index.emplace(clip.id, track.id);
  }
  p.timeline.tracks.emplace(track.id, std::move(track));
  p.timeline.order.push_back(models::TrackId(id));
}

inline models::MediaSource media(std::uint64_t id, std::uint32_t width, bool audio, bool image) {
  models::MediaSource m;
  m.id = models::MediaId(id);
  m.width = width;
  m.height = width == 0 ? 0 : 1080;
  m.frame_rate = kRate;
  m.duration = core::RationalTime(300, kRate);
  m.has_audio = audio;
  m.is_image = image;
  return m;
}

inline models::Project fixture_project() {
  models::Project p;
  p.timeline = models::timeline_new(30, 1);
  p.timeline.canvas.background = models::Rgb{10, 20, 30};
  p.media.emplace(models::MediaId(1), media(1, 1920, true, false));
  p.media.emplace(models::MediaId(2), media(2, 640, false, true));
  p.media.emplace(models::MediaId(3), media(3, 0, true, false));

  const models::LinkId link_a(1);
  const models::LinkId link_b(2);

  models::Clip c20 = media_clip(20, 1, 0, 90);
  c20.link = link_a;
  put_track(p, 2, models::TrackKind::Audio, {c20, media_clip(21, 1, 100, 30)});
  put_track(p, 6, models::TrackKind::Audio, {});

  models::Clip c10 = media_clip(10, 1, 0, 90);
  c10.link = link_a;
  c10.effects = {models::EffectInstance{"gaussian_blur", {}}, models::EffectInstance{"vignette", {}}};
  models::Clip c13 = media_clip(13, 1, 400, 30);
  c13.freeze_frame = true;
  put_track(p, 1, models::TrackKind::Video, {c10, media_clip(11, 1, 90, 90), media_clip(12, 3, 300, 30), c13});
  auto& main = p.timeline.tracks.at(models::TrackId(1));
  main.main = true;
  main.transitions.push_back(models::Transition{models::ClipId(10), models::ClipId(11), "crossfade", 15});

  put_track(p, 5, models::TrackKind::Video, {media_clip(50, 2, 0, 30)});
  p.timeline.tracks.at(models::TrackId(5)).locked = true;

  models::Clip c70 = media_clip(70, 1, 0, 60);
  c70.link = link_b;
  models::Clip c71 = media_clip(71, 1, 200, 30);
  c71.link = link_b;
  put_track(p, 7, models::TrackKind::Video, {c70, c71});

  models::Generator::Shape shape;
  shape.width = models::Param<float>::keyframed({{0, 300.0f, {}}, {10, 400.0f, {}}});
  shape.height = models::Param<float>::constant(100.0f);
  shape.corner_radius = models::Param<float>::keyframed({{0, 4.0f, {}}, {5, 8.0f, {}}});
  put_track(p, 4, models::TrackKind::Sticker,
            {generated_clip(40, models::Generator::SolidColor{models::Rgba{1, 2, 3, 255}}, 0, 60),
             generated_clip(41, shape, 100, 60)});

  models::TextStyle style;
  style.font = "Serif";
  style.size = 50.0f;
  put_track(p, 3, models::TrackKind::Text, {generated_clip(30, models::Generator::Text{"Hi", style}, 0, 60)});

  p.timeline.markers.push_back(
      models::Marker{models::MarkerId(100), core::RationalTime(30, kRate), "Intro", models::MarkerColor::Blue});
  return p;
}

}  // namespace velmora::ai::testing
