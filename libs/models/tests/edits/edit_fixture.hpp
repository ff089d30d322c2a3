#pragma once
// A small in-memory project for the edit tests: a timeline at 30/1 with tracks, media and clips
// placed directly (bypassing the edits under test).

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "velmora/models/edits/edits.hpp"
#include "velmora/models/project.hpp"

namespace velmora::models::testing {

inline constexpr core::Rational kRate{30, 1};

inline core::RationalTime ticks(std::int64_t v, core::Rational rate = kRate) { return {v, rate}; }
inline core::TimeRange span(std::int64_t start, std::int64_t duration, core::Rational rate = kRate) {
  return {ticks(start, rate), ticks(duration, rate)};
}

inline Generator text_generator(std::string content = "hello") { return Generator::Text{std::move(content), {}}; }
inline Generator shape_generator() { return Generator::Shape{}; }

class EditFixture {
 public:
  explicit EditFixture(core::Rational rate = kRate) { project.timeline = timeline_new(rate.num, rate.den); }

  TrackId add_track(TrackKind kind) {
    Track track;
    track.id = *id_allocate<TrackId>();
    track.kind = kind;
    return timeline_add_track(project.timeline, std::move(track));
  }

  MediaId add_media(std::int64_t frames, core::Rational rate = kRate, bool is_image = false) {
    MediaSource media;
    media.id = *id_allocate<MediaId>();
    media.path = "/media/clip.mp4";
    media.width = 1920;
    media.height = 1080;
    media.frame_rate = rate;
    media.duration = ticks(frames, rate);
    media.has_audio = true;
    media.is_image = is_image;
    return project_insert_media(project, std::move(media));
  }

  // A media clip showing [src_start, src_start + src_len) of `media` at [start, start + length).
  ClipId add_media_clip(TrackId track, MediaId media, std::int64_t start, std::int64_t length,
                        std::int64_t src_start, std::int64_t src_len) {
    const core::Rational media_rate = project_media_by_id(project, media)->frame_rate;
    return place(track, ClipSource::Media{media, span(src_start, src_len, media_rate)}, start, length);
  }

  ClipId add_generated_clip(TrackId track, Generator generator, std::int64_t start, std::int64_t length) {
    return place(track, std::move(generator), start, length);
  }

  Clip& clip(ClipId id) { return *project_clip_by_id_mut(project, id); }

  // A clip index entry naming `track` for a clip the track does not hold, as a damaged file could.
  ClipId add_dangling_index_entry(TrackId track) {
    const ClipId id = *id_allocate<ClipId>();
    project.timeline.clip_index.emplace(id, track);
    return id;
  }

  Project project;

 private:
  ClipId place(TrackId track, ClipSource content, std::int64_t start, std::int64_t length) {
    const core::Rational rate = project.timeline.frame_rate;
    auto inserted = timeline_insert_clip(project.timeline, track,
                                         clip_new(*id_allocate<ClipId>(), std::move(content), span(start, length, rate)));
    EXPECT_TRUE(inserted.has_value());
    return *inserted;
  }
};

// The clip's media content or generator of a given kind; a clip of another kind fails the test.
inline ClipSource::Media& media_of(Clip& clip) {
  ClipSource::Media* media = clip.content.media();
  if (media == nullptr) throw std::logic_error("not a media clip");
  return *media;
}
template <class V>
V& generator_of(Clip& clip) {
  Generator* generator = clip.content.generator();
  V* v = generator != nullptr ? generator->as<V>() : nullptr;
  if (v == nullptr) throw std::logic_error("not a generator of that kind");
  return *v;
}

// The keyframe list of a keyframed Param; a constant fails the test.
template <class T>
const std::vector<Keyframe<T>>& keyframes_of(const Param<T>& param) {
  const std::vector<Keyframe<T>>* keyframes = param.keyframes();
  if (keyframes == nullptr) throw std::logic_error("not keyframed");
  return *keyframes;
}

// The display text of a refusal, or "ok" for a success.
template <class R>
std::string outcome(const R& result) {
  return result.has_value() ? std::string("ok") : result.error().display();
}

inline std::string invalid_parameter(const std::string& message) { return "invalid parameter: " + message; }

}  // namespace velmora::models::testing
