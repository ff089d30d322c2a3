// Clip audio: volume and fades, beat marks, ducking music under voice.

#include <array>
#include <cmath>
#include <limits>

#include "edit_helpers.hpp"
#include "velmora/core/format.hpp"
#include "handler_util.hpp"
#include "handlers_edit.hpp"
#include "publish.hpp"
#include "texts_edit.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"

namespace velmora::worker {

namespace {

constexpr std::string_view T = texts::kTargetClipAudio;
// Passed to the engine's ducking edit in this order; their meaning is the engine's.
constexpr std::array<float, 4> kDuckParams = {0.025f, 0.66f, 0.08f, 0.32f};

}  // namespace

std::int64_t seconds_to_ticks(float seconds, core::Rational rate) {
  if (rate.den == 0) return 0;
  const double ticks = std::round(static_cast<double>(seconds) * rate.num / rate.den);
  if (std::isnan(ticks) || ticks < 0.0) return 0;
  if (ticks >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(ticks);
}

void handle_clear_beats(engine::Engine& engine, const PublishContext& ctx, const cmd::ClearBeats& c) {
  auto id = parse_or_log<models::ClipId>(T, "clear-beats", c.clip);
  if (!id) return;
  auto r = apply_expecting(engine, engine::Action::ClearClipBeats{*id}, engine::EditChangeKind::Updated);
  if (r.kind == ApplyOutcome::Kind::Failed) {
    core::log_error(T, core::fill(texts::kClearBeatsFailed, {r.text}), {{"clip_id", id->value}});
  } else if (r.kind == ApplyOutcome::Kind::Unexpected) {
    core::log_error(T, core::fill(texts::kUnexpectedClearBeats, {r.text}), {{"clip_id", id->value}});
  } else {
    core::log_info(T, texts::kClearedBeats, {{"clip_id", id->value}});
    publish_project_projection(engine, ctx);
  }
}

void handle_detect_beats(engine::Engine& engine, const PublishContext& ctx, const cmd::DetectBeats& c) {
  auto id = parse_or_log<models::ClipId>(T, "detect-beats", c.clip);
  if (!id) return;
  auto r = apply_expecting(engine, engine::Action::DetectBeats{*id}, engine::EditChangeKind::Updated);
  if (r.kind == ApplyOutcome::Kind::Failed) {
    core::log_error(T, core::fill(texts::kDetectBeatsFailed, {r.text}), {{"clip_id", id->value}});
  } else if (r.kind == ApplyOutcome::Kind::Unexpected) {
    core::log_error(T, core::fill(texts::kUnexpectedDetectBeats, {r.text}), {{"clip_id", id->value}});
  } else {
    core::log_info(T, texts::kDetectedBeats, {{"clip_id", id->value}});
    publish_project_projection(engine, ctx);
  }
}

void handle_set_clip_audio(engine::Engine& engine, const PublishContext& ctx, const cmd::SetClipAudio& c) {
  auto id = parse_or_log<models::ClipId>(T, "set-clip-audio", c.clip);
  if (!id) return;
  const models::Project& project = engine.project();
  std::vector<models::ClipId> targets;
  if (models::timeline_clip_plays_own_audio(project.timeline, *id)) {
    targets.push_back(*id);
  } else {
    for (const models::ClipId member : linked_clip_set(project, *id)) {
      if (models::timeline_clip_plays_own_audio(project.timeline, member)) targets.push_back(member);
    }
  }
  if (targets.empty()) {
    core::log_warn(T, texts::kNoAudibleClip, {{"clip_id", id->value}});
    return;
  }
  const core::Rational rate = project.timeline.frame_rate;
  const core::RationalTime fade_in{seconds_to_ticks(c.fade_in_s, rate), rate};
  const core::RationalTime fade_out{seconds_to_ticks(c.fade_out_s, rate), rate};
  auto failed = apply_to_each(engine, targets, [&](models::ClipId target) -> engine::Action {
    return engine::Action::SetClipAudio{target, c.volume, fade_in, fade_out};
  });
  if (failed) {
    core::log_error(T, core::fill(texts::kSetClipAudioFailed, {failed->text}), {{"clip_id", failed->target.value}});
  } else {
    core::log_info(T, texts::kSetClipAudio,
                   {{"clip_id", id->value},
                    {"volume", core::fmt_option_debug(c.volume)},
                    {"fade_in_s", c.fade_in_s},
                    {"fade_out_s", c.fade_out_s},
                    {"clips", targets.size()}});
  }
  publish_project_projection(engine, ctx);
}

void handle_duck_under_voice(engine::Engine& engine, const PublishContext& ctx, const cmd::DuckUnderVoice& c) {
  auto id = parse_or_log<models::ClipId>(T, "duck-under-voice", c.clip);
  if (!id) return;
  const models::Project& project = engine.project();
  const models::Clip* music = models::project_clip_by_id(project, *id);
  if (music == nullptr) {
    core::log_warn(T, texts::kDuckUnknownClip, {{"music_id", id->value}});
    return;
  }
  const auto music_track = models::timeline_track_id_of_clip(project.timeline, *id);
  const core::TimeRange& m = music->timeline;
  std::vector<models::ClipId> voice;
  for (const models::TrackId track_id : project.timeline.order) {
    const models::Track* track = models::timeline_track_by_id(project.timeline, track_id);
    if (track == nullptr || track->kind != models::TrackKind::Audio || !track->duck_source) continue;
    if (music_track && *music_track == track_id) continue;
    for (const models::Clip* v : models::track_clips_sorted(*track)) {
      const core::TimeRange& r = v->timeline;
      if (r.start.rate != m.start.rate || r.duration.value <= 0 || m.duration.value <= 0) continue;
      const bool overlap = r.start.value < m.start.value + m.duration.value &&
                           m.start.value < r.start.value + r.duration.value;
      if (overlap) voice.push_back(v->id);
    }
  }
  if (voice.empty()) {
    core::log_warn(T, texts::kDuckNoVoice, {{"music_id", id->value}});
    return;
  }
  auto r = apply_expecting(engine, engine::Action::DuckUnderVoice{std::move(voice), {*id}, kDuckParams},
                           engine::EditChangeKind::Updated);
  if (r.kind == ApplyOutcome::Kind::Failed) {
    core::log_error(T, core::fill(texts::kDuckFailed, {r.text}), {{"music_id", id->value}});
  } else if (r.kind == ApplyOutcome::Kind::Unexpected) {
    core::log_error(T, core::fill(texts::kUnexpectedDuck, {r.text}), {{"music_id", id->value}});
  } else {
    core::log_info(T, texts::kDucked, {{"music_id", id->value}});
    publish_project_projection(engine, ctx);
  }
}

}  // namespace velmora::worker
