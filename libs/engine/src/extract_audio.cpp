// Extract audio: give a video clip's sound a linked clip of its own on an audio track. Every
// condition is checked before the first change; the changes (add a track if needed, add the
// clip, link the two) are made as undo steps and taken back if one fails.

#include "arms.hpp"
#include "texts.hpp"

#include "velmora/core/format.hpp"
#include "velmora/models/edits/media.hpp"
#include "velmora/models/timeline.hpp"
#include "velmora/models/track.hpp"

namespace velmora::engine {

using models::ModelError;

namespace {

bool link_in_use(const models::Timeline& timeline, models::LinkId link) {
  for (const auto& [track_id, t] : timeline.tracks) {
    for (const auto& [id, c] : t.clips) {
      if (c.link == link) return true;
    }
  }
  return false;
}

}  // namespace

EngineResult<ArmOutcome> arm_extract_audio(EditContext& ctx, models::ClipId clip_id,
                                           std::optional<models::TrackId> wanted) {
  const models::Timeline& timeline = ctx.project.timeline;
  const auto track_id = models::timeline_track_id_of_clip(timeline, clip_id);
  if (!track_id) return core::err(ModelError::ClipNotFound{clip_id});
  const models::Track* track = models::timeline_track_by_id(timeline, *track_id);
  if (track == nullptr) return core::err(ModelError::TrackNotFound{*track_id});
  const models::Clip* clip = models::timeline_clip_by_id(timeline, clip_id);
  if (clip == nullptr) return core::err(ModelError::ClipNotFound{clip_id});
  const auto* media = clip->content.media();
  if (media == nullptr) return core::err(refusal(std::string(texts::kExtractNeedsMedia)));
  if (track->kind != models::TrackKind::Video) {
    return core::err(refusal(core::fill(texts::kExtractNeedsVideoTrack, {id_text(clip_id), id_text(*track_id)})));
  }
  if (track->locked) {
    return core::err(refusal(core::fill(texts::kSourceVideoTrackLocked, {id_text(*track_id)})));
  }
  const models::MediaSource* entry = models::project_media_by_id(ctx.project, media->media);
  if (entry == nullptr) return core::err(ModelError::MediaNotFound{media->media});
  const std::string clip_text = id_text(clip_id);
  if (entry->is_image || (entry->width == 0 && entry->has_audio)) {
    return core::err(refusal(core::fill(texts::kClipNotVideoMedia, {clip_text})));
  }
  if (!entry->has_audio) return core::err(refusal(core::fill(texts::kNoAudioStream, {clip_text})));
  if (models::timeline_clip_has_linked_audio_clip(timeline, clip_id)) {
    return core::err(refusal(core::fill(texts::kAlreadyExtracted, {clip_text})));
  }
  if (clip->link) {
    for (models::TrackId other_track : timeline.order) {
      const models::Track* t = models::timeline_track_by_id(timeline, other_track);
      if (t == nullptr) continue;
      for (const auto& [id, c] : t->clips) {
        if (id != clip_id && c.link == clip->link) {
          return core::err(refusal(core::fill(texts::kExtractLinked, {clip_text, id_text(id)})));
        }
      }
    }
  }

  // The target track: the given one, the first free audio track, or a new one.
  std::optional<models::TrackId> target;
  std::optional<models::Track> new_track;
  if (wanted) {
    const models::Track* t = models::timeline_track_by_id(timeline, *wanted);
    if (t == nullptr) return core::err(ModelError::TrackNotFound{*wanted});
    if (t->kind != models::TrackKind::Audio) return core::err(ModelError::TrackCannotHoldClip{*wanted, t->kind});
    if (t->locked) {
      return core::err(refusal(core::fill(texts::kTargetAudioTrackLocked, {id_text(*wanted)})));
    }
    auto overlap = models::track_find_overlap(*t, clip->timeline, std::nullopt);
    if (!overlap) return core::err(std::move(overlap).error());
    if (overlap.value()) return core::err(ModelError::ClipOverlap{*wanted});
    target = *wanted;
  } else {
    std::size_t audio_tracks = 0;
    for (models::TrackId candidate : timeline.order) {
      const models::Track* t = models::timeline_track_by_id(timeline, candidate);
      if (t == nullptr || t->kind != models::TrackKind::Audio) continue;
      ++audio_tracks;
      if (target || t->locked) continue;
      auto overlap = models::track_find_overlap(*t, clip->timeline, std::nullopt);
      if (!overlap) return core::err(std::move(overlap).error());
      if (!overlap.value()) target = candidate;
    }
    if (!target) {
      models::Track made;
      do {
        auto id = models::id_allocate<models::TrackId>();
        if (!id) return core::err(std::move(id).error());
        made.id = id.value();
      } while (timeline.tracks.contains(made.id));
      made.kind = models::TrackKind::Audio;
      made.name = core::fill(texts::kAudioTrackName, {std::to_string(audio_tracks + 1)});
      made.enabled = true;
      target = made.id;
      new_track = std::move(made);
    }
  }

  auto audio = models::clip_make_extracted_audio(*clip);
  if (!audio) return core::err(std::move(audio).error());
  while (timeline.clip_index.contains(audio.value().id)) {
    audio = models::clip_make_extracted_audio(*clip);
    if (!audio) return core::err(std::move(audio).error());
  }
  models::LinkId link;
  do {
    auto drawn = models::id_allocate<models::LinkId>();
    if (!drawn) return core::err(std::move(drawn).error());
    link = drawn.value();
  } while (link_in_use(timeline, link));
  const models::ClipId audio_id = audio.value().id;

  std::vector<StepPtr> done;
  auto fail = [&](EngineError error) -> EngineResult<ArmOutcome> {
    roll_back_changes(ctx, done, error, texts::kTargetExtractAudio, texts::kExtractRollbackFailed);
    return core::err(std::move(error));
  };
  if (new_track) {
    const std::uint64_t index = ctx.project.timeline.order.size();
    auto added = apply_step(std::make_unique<ReinsertTrackStep>(std::move(*new_track), index), ctx);
    if (!added) return fail(std::move(added).error());
    done.push_back(std::move(added).value());
  }
  auto placed = apply_step(std::make_unique<ReinsertClipStep>(std::move(audio).value(), *target), ctx);
  if (!placed) return fail(std::move(placed).error());
  done.push_back(std::move(placed).value());
  auto linked = apply_step(std::make_unique<SetLinksStep>(LinkPairs{{clip_id, link}, {audio_id, link}}), ctx);
  if (!linked) return fail(std::move(linked).error());
  done.push_back(std::move(linked).value());

  return ArmOutcome{std::make_unique<CompoundStep>(std::move(done)), audio_id.value};
}

}  // namespace velmora::engine
