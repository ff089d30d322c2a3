#pragma once
// The undo step kinds and the arms that other arms reuse. Each step stores ids and copies, never
// a reference into the project, and checks everything it needs before its first change, so a
// failed application leaves the project as it found it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "velmora/core/time.hpp"
#include "velmora/engine/history.hpp"
#include "velmora/models/edits/transitions.hpp"
#include "velmora/models/project.hpp"

namespace velmora::engine {

// --- clips ---

class RestoreClipStep final : public UndoStep {
 public:
  explicit RestoreClipStep(models::Clip clip) : clip_(std::move(clip)) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  models::Clip clip_;
};

class RemoveClipStep final : public UndoStep {
 public:
  explicit RemoveClipStep(models::ClipId clip) : clip_(clip) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  models::ClipId clip_;
};

class ReinsertClipStep final : public UndoStep {
 public:
  ReinsertClipStep(models::Clip clip, models::TrackId track) : clip_(std::move(clip)), track_(track) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  models::Clip clip_;
  models::TrackId track_;
};

class MoveClipStep final : public UndoStep {
 public:
  MoveClipStep(core::RationalTime start, models::ClipId clip, models::TrackId track)
      : start_(start), clip_(clip), track_(track) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  core::RationalTime start_;
  models::ClipId clip_;
  models::TrackId track_;
};

// --- tracks ---

class RemoveTrackStep final : public UndoStep {
 public:
  explicit RemoveTrackStep(models::TrackId track) : track_(track) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  models::TrackId track_;
};

class ReinsertTrackStep final : public UndoStep {
 public:
  ReinsertTrackStep(models::Track track, std::uint64_t index) : track_(std::move(track)), index_(index) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  models::Track track_;
  std::uint64_t index_;
};

struct TrackFlags {
  std::optional<bool> enabled;
  std::optional<bool> muted;
  std::optional<bool> locked;
  std::optional<bool> duck_source;
};

class TrackFlagsStep final : public UndoStep {
 public:
  TrackFlagsStep(models::TrackId track, bool enabled, bool muted, bool locked, bool duck_source)
      : track_(track), enabled_(enabled), muted_(muted), locked_(locked), duck_source_(duck_source) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  models::TrackId track_;
  bool enabled_, muted_, locked_, duck_source_;
};

class ShiftClipsStep final : public UndoStep {
 public:
  ShiftClipsStep(core::RationalTime from, core::RationalTime delta, models::TrackId track)
      : from_(from), delta_(delta), track_(track) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  core::RationalTime from_;
  core::RationalTime delta_;
  models::TrackId track_;
};

class MoveTrackStep final : public UndoStep {
 public:
  MoveTrackStep(models::TrackId track, std::uint64_t to, std::uint64_t from) : track_(track), to_(to), from_(from) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  models::TrackId track_;
  std::uint64_t to_;
  std::uint64_t from_;
};

class TrackNameStep final : public UndoStep {
 public:
  TrackNameStep(std::string name, models::TrackId track) : name_(std::move(name)), track_(track) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  std::string name_;
  models::TrackId track_;
};

// --- project, canvas, media, beats, transitions ---

class ProjectNameStep final : public UndoStep {
 public:
  explicit ProjectNameStep(std::string name) : name_(std::move(name)) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  std::string name_;
};

class CanvasStep final : public UndoStep {
 public:
  explicit CanvasStep(models::CanvasSettings canvas) : canvas_(canvas) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  models::CanvasSettings canvas_;
};

class RemoveMediaStep final : public UndoStep {
 public:
  explicit RemoveMediaStep(models::MediaId media) : media_(media) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  models::MediaId media_;
};

class ReinsertMediaStep final : public UndoStep {
 public:
  explicit ReinsertMediaStep(models::MediaSource media) : media_(std::move(media)) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  models::MediaSource media_;
};

class ClipBeatsStep final : public UndoStep {
 public:
  ClipBeatsStep(std::vector<std::int64_t> beats, models::ClipId clip) : beats_(std::move(beats)), clip_(clip) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  std::vector<std::int64_t> beats_;
  models::ClipId clip_;
};

class TransitionsStep final : public UndoStep {
 public:
  explicit TransitionsStep(models::TransitionSnapshot snapshot) : snapshot_(std::move(snapshot)) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  models::TransitionSnapshot snapshot_;
};

// --- split ---

class UnsplitStep final : public UndoStep {
 public:
  UnsplitStep(models::Clip whole, models::ClipId left, models::ClipId right)
      : whole_(std::move(whole)), left_(left), right_(right) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  models::Clip whole_;
  models::ClipId left_;
  models::ClipId right_;
};

class ResplitStep final : public UndoStep {
 public:
  ResplitStep(models::Clip left_part, models::Clip right_part, models::ClipId left, models::TrackId right_track,
              models::ClipId right)
      : left_part_(std::move(left_part)), right_part_(std::move(right_part)), left_(left),
        right_track_(right_track), right_(right) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  models::Clip left_part_;
  models::Clip right_part_;
  models::ClipId left_;
  models::TrackId right_track_;
  models::ClipId right_;
};

// --- markers ---

class RemoveMarkerStep final : public UndoStep {
 public:
  explicit RemoveMarkerStep(models::MarkerId marker) : marker_(marker) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  models::MarkerId marker_;
};

class InsertMarkerStep final : public UndoStep {
 public:
  explicit InsertMarkerStep(models::Marker marker) : marker_(std::move(marker)) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  models::Marker marker_;
};

class MarkerFieldsStep final : public UndoStep {
 public:
  MarkerFieldsStep(std::string name, models::MarkerId id, core::RationalTime tick, models::MarkerColor color)
      : name_(std::move(name)), id_(id), tick_(tick), color_(color) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  std::string name_;
  models::MarkerId id_;
  core::RationalTime tick_;
  models::MarkerColor color_;
};

// --- ripple ---

class RippleDeleteStep final : public UndoStep {
 public:
  explicit RippleDeleteStep(models::ClipId clip) : clip_(clip) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  models::ClipId clip_;
};

class RippleRestoreStep final : public UndoStep {
 public:
  RippleRestoreStep(models::Clip clip, models::TrackId track) : clip_(std::move(clip)), track_(track) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  models::Clip clip_;
  models::TrackId track_;
};

// --- links ---

using LinkPairs = std::vector<std::pair<models::ClipId, std::optional<models::LinkId>>>;

class SetLinksStep final : public UndoStep {
 public:
  explicit SetLinksStep(LinkPairs pairs) : pairs_(std::move(pairs)) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
 private:
  LinkPairs pairs_;
};

// --- arms reused by other arms and steps ---

// A step together with the id an arm created (0 when it names none).
struct ArmOutcome {
  StepPtr step;
  std::uint64_t created = 0;
};

EngineResult<StepPtr> arm_move_clip(EditContext& ctx, models::ClipId clip, models::TrackId track,
                                    core::RationalTime start);
EngineResult<StepPtr> arm_shift_clips(EditContext& ctx, core::RationalTime from, core::RationalTime delta,
                                      models::TrackId track);
EngineResult<StepPtr> arm_track_flags(EditContext& ctx, models::TrackId track, const TrackFlags& flags);
EngineResult<ArmOutcome> arm_split_clip(EditContext& ctx, models::ClipId clip, core::RationalTime at);
EngineResult<StepPtr> arm_ripple_delete(EditContext& ctx, models::ClipId clip);

// Writes `clip` over the clip with the same id in place (no checks of timing or content); the
// replaced record comes back. ClipNotFound when absent.
EngineResult<models::Clip> overwrite_clip(models::Project& project, models::Clip clip);

// Applies the kept inverses newest first after a failed change of a multi-step edit. On a
// failing inverse: logs `rollback_failed` filled with the failed change's error and the rollback's
// error under `target`, marks the context partially changed, and stops.
void roll_back_changes(EditContext& ctx, std::vector<StepPtr>& done, const EngineError& failure,
                       std::string_view target, std::string_view rollback_failed);

// "ClipId#5" / "TrackId#2".
std::string id_text(models::ClipId id);
std::string id_text(models::TrackId id);
EngineError refusal(std::string text);

}  // namespace velmora::engine
