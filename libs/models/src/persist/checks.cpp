// The checks a loaded project passes before anyone edits, renders or fills it: a file can hold
// values that the decoders accept but that later code divides by, indexes with or walks in
// order. Each refusal names the first problem found.

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <vector>

#include "persist/records.hpp"
#include "velmora/models/persist/project_file.hpp"

namespace velmora::models {
namespace {

using core::err;
using core::Rational;
using core::TimeRange;

ModelError refuse(std::string message) { return ModelError::InvalidProjectFile{std::move(message)}; }

bool usable_denominator(const Rational& r) { return r.den >= 1; }
bool positive(const Rational& r) { return r.num >= 1 && r.den >= 1; }

std::string bad_denominator(const std::string& owner, const Rational& r) {
  return owner + " has a rate with a zero or negative denominator: " + core::debug_string(r);
}

bool range_overflows(const TimeRange& r) {
  std::int64_t end = 0;
  return __builtin_add_overflow(r.start.value, r.duration.value, &end);
}

ModelResult<void> check_rates(const Project& project) {
  const Rational& rate = project.timeline.frame_rate;
  if (!positive(rate)) return err(refuse("timeline frame rate is not positive: " + core::debug_string(rate)));
  for (const auto& [id, media] : project.media) {
    for (const Rational* r : {&media.frame_rate, &media.duration.rate}) {
      if (!usable_denominator(*r)) return err(refuse(bad_denominator("media " + to_string(id), *r)));
    }
  }
  for (const Marker& marker : project.timeline.markers) {
    if (!usable_denominator(marker.tick.rate)) {
      return err(refuse(bad_denominator("marker " + to_string(marker.id), marker.tick.rate)));
    }
  }
  return {};
}

ModelResult<void> check_clip(const Project& project, const Clip& clip) {
  // Named only when refused: every clip of a project passes through here.
  const auto owner = [&clip] { return "clip " + to_string(clip.id); };
  const Rational& rate = project.timeline.frame_rate;
  const ClipSource::Media* media = clip.content.media();
  const std::array<const Rational*, 4> rates{&clip.timeline.start.rate, &clip.timeline.duration.rate,
                                             media != nullptr ? &media->source.start.rate : nullptr,
                                             media != nullptr ? &media->source.duration.rate : nullptr};
  for (const Rational* r : rates) {
    if (r != nullptr && !usable_denominator(*r)) return err(refuse(bad_denominator(owner(), *r)));
  }
  if (!positive(clip.speed)) return err(refuse(owner() + " has a speed that is not positive: " + core::debug_string(clip.speed)));
  if (clip.timeline.start.rate != rate || clip.timeline.duration.rate != rate) {
    return err(refuse(owner() + " is not at the timeline frame rate"));
  }
  if (clip.timeline.duration.value < 1) return err(refuse(owner() + " has a duration that is not positive"));
  if (range_overflows(clip.timeline) || (media != nullptr && range_overflows(media->source))) {
    return err(refuse(owner() + " has a time range that overflows"));
  }
  if (media != nullptr && project.media.find(media->media) == project.media.end()) {
    return err(refuse(owner() + " names missing media: " + to_string(media->media)));
  }
  const auto fields = persist::RecordTable<Clip>::fields();
  if (auto key = persist::first_nonfinite_field<Clip>(clip, fields)) {
    return err(refuse(owner() + " has a number that is not finite in `" + std::string(*key) + "`"));
  }
  return {};
}

ModelResult<void> check_track(const Project& project, const Track& track) {
  const Timeline& timeline = project.timeline;
  std::vector<const Clip*> sorted;
  sorted.reserve(track.clips.size());
  for (const auto& [id, clip] : track.clips) {
    auto indexed = timeline.clip_index.find(id);
    if (indexed == timeline.clip_index.end() || indexed->second != track.id) {
      return err(refuse("clip index does not place " + to_string(id) + " on " + to_string(track.id)));
    }
    if (auto checked = check_clip(project, clip); !checked) return checked;
    sorted.push_back(&clip);
  }
  std::sort(sorted.begin(), sorted.end(), [](const Clip* a, const Clip* b) {
    if (a->timeline.start.value != b->timeline.start.value) return a->timeline.start.value < b->timeline.start.value;
    return a->id < b->id;
  });
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    const Clip& before = *sorted[i - 1];
    const Clip& after = *sorted[i];
    if (before.timeline.start.value + before.timeline.duration.value > after.timeline.start.value) {
      return err(refuse("clips " + to_string(before.id) + " and " + to_string(after.id) + " overlap on " +
                        to_string(track.id)));
    }
  }
  for (const Transition& t : track.transitions) {
    for (ClipId end : {t.left, t.right}) {
      if (track.clips.find(end) == track.clips.end()) {
        return err(refuse("transition on " + to_string(track.id) + " names a missing clip: " + to_string(end)));
      }
    }
  }
  return {};
}

}  // namespace

ModelResult<void> project_check_loaded(const Project& project) {
  if (auto rates = check_rates(project); !rates) return rates;
  const Timeline& timeline = project.timeline;
  for (TrackId id : timeline.order) {
    if (timeline.tracks.find(id) == timeline.tracks.end()) {
      return err(refuse("track order names a missing track: " + to_string(id)));
    }
  }
  for (const auto& [clip, track] : timeline.clip_index) {
    auto it = timeline.tracks.find(track);
    if (it == timeline.tracks.end()) return err(refuse("clip index names a missing track: " + to_string(track)));
    if (it->second.clips.find(clip) == it->second.clips.end()) {
      return err(refuse("clip index places " + to_string(clip) + " on " + to_string(track) + ", which does not hold it"));
    }
  }
  for (const auto& [id, track] : timeline.tracks) {
    if (auto checked = check_track(project, track); !checked) return checked;
  }
  return {};
}

}  // namespace velmora::models
