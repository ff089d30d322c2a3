#pragma once
// Action: the closed set of changes that can be asked of an Engine. 59 edit actions (indexes 0 to
// 58, in declaration order) and 9 project actions. Build one and pass it to Engine::apply:
//
//   engine.apply(Action::SetClipSpeed{clip, 2, 1, false});
//   engine.apply(Action::SaveProject{"/home/me/cut.velmora"});

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "velmora/core/time.hpp"
#include "velmora/models/catalogue.hpp"
#include "velmora/models/clip.hpp"
#include "velmora/models/clip_param.hpp"
#include "velmora/models/generator.hpp"
#include "velmora/models/ids.hpp"
#include "velmora/models/looks.hpp"
#include "velmora/models/param.hpp"
#include "velmora/models/templates/template.hpp"
#include "velmora/models/timeline.hpp"

namespace velmora::engine {

// One file picked for a template slot; no start means the file's beginning.
struct TemplatePick {
  std::optional<core::RationalTime> source_start;
  std::filesystem::path path;
};

struct Action {
  using ClipId = models::ClipId;
  using TrackId = models::TrackId;
  using MediaId = models::MediaId;
  using MarkerId = models::MarkerId;
  using RationalTime = core::RationalTime;
  using TimeRange = core::TimeRange;

  // --- edit actions ---
  struct AddTrack { std::optional<std::size_t> index; std::string name; bool pinned = false; models::TrackKind kind = models::TrackKind::Video; };
  struct AddClip { TrackId track; MediaId media; TimeRange source; RationalTime start; };
  struct ExtractAudio { ClipId clip; std::optional<TrackId> track; };
  struct DuplicateClip { ClipId clip; TrackId track; RationalTime start; };
  struct FreezeFrame { ClipId clip; RationalTime at; RationalTime duration; };
  struct AddGenerated { models::Generator generator; TrackId track; TimeRange range; };
  struct SetGenerator { ClipId clip; models::Generator generator; };
  struct ReplaceClipMedia { ClipId clip; MediaId media; TimeRange source; };
  struct SetClipReplaceable { ClipId clip; std::optional<models::Replaceable> slot; };
  struct SetTextEditable { ClipId clip; bool editable = false; };
  struct SetClipTransform { ClipId clip; models::TransformValues values; std::optional<RationalTime> tick; };
  struct SetParamKeyframe { ClipId clip; models::ClipParam param; RationalTime tick; models::ParamValue value; models::Easing easing; };
  struct RemoveParamKeyframe { ClipId clip; models::ClipParam param; RationalTime tick; };
  struct SetParamConstant { ClipId clip; models::ClipParam param; models::ParamValue value; };
  struct SetClipSpeed { ClipId clip; std::uint32_t num = 1; std::uint32_t den = 1; bool reversed = false; };
  struct SetSpeedCurve { ClipId clip; std::optional<models::Param<float>> curve; };
  struct SetClipPitch { ClipId clip; bool preserve_pitch = true; };
  struct SetClipCrop { ClipId clip; models::CropRect crop; bool flip_h = false; bool flip_v = false; };
  struct SetClipAudio { ClipId clip; std::optional<float> volume; RationalTime fade_in; RationalTime fade_out; };
  struct SetDenoise { ClipId clip; bool denoise = false; };
  struct SetClipMask { ClipId clip; std::optional<models::Mask> mask; };
  struct SetClipChroma { ClipId clip; std::optional<models::ChromaKey> key; };
  struct SetClipStabilize { ClipId clip; std::optional<models::StabilizeLevel> level; };
  struct SetClipFilter { ClipId clip; std::optional<models::Filter> filter; };
  struct SetClipLut { ClipId clip; std::optional<models::Lut> lut; };
  struct SetClipAdjustments { ClipId clip; models::ColorAdjustments adjust; };
  struct SetClipAnimation { ClipId clip; models::AnimationSlot slot = models::AnimationSlot::In; std::optional<models::AnimationRef> animation; };
  struct SetAudioRole { ClipId clip; std::optional<models::AudioRole> role; };
  struct AddEffect { ClipId clip; std::string effect_id; };
  struct RemoveEffect { ClipId clip; std::size_t index = 0; };
  struct MoveEffect { ClipId clip; std::size_t from = 0; std::size_t to = 0; };
  struct SetEffectParam { ClipId clip; std::uint32_t effect_index = 0; std::size_t param_index = 0; float value = 0.0f; };
  struct AddTransition { ClipId clip; std::string transition_id; };
  struct RemoveTransition { ClipId clip; };
  struct SetTransition { ClipId clip; std::int64_t duration = 0; };
  struct SplitClip { ClipId clip; RationalTime at; };
  struct TrimClip { ClipId clip; TimeRange range; };
  struct MoveClip { ClipId clip; TrackId track; RationalTime start; };
  struct RemoveClip { ClipId clip; };
  struct RemoveTrack { TrackId track; };
  struct MoveTrack { TrackId track; std::size_t index = 0; };
  struct SetTrackName { TrackId track; std::string name; };
  struct SetTrackEnabled { TrackId track; bool flag = true; };
  struct SetTrackMuted { TrackId track; bool flag = false; };
  struct SetTrackLocked { TrackId track; bool flag = false; };
  struct SetTrackDuckSource { TrackId track; bool flag = false; };
  struct RippleDelete { ClipId clip; };
  struct ShiftClips { RationalTime from; RationalTime delta; TrackId track; };
  struct RippleInsert { TrackId track; MediaId media; TimeRange source; RationalTime at; };
  struct LinkClips { std::vector<ClipId> clips; };
  struct UnlinkClips { std::vector<ClipId> clips; };
  struct DuckUnderVoice { std::vector<ClipId> voice; std::vector<ClipId> music; std::array<float, 4> params{}; };
  struct DetectBeats { ClipId clip; };
  struct ClearClipBeats { ClipId clip; };
  struct AddMarker { RationalTime tick; std::string name; std::optional<models::MarkerColor> color; };
  struct RemoveMarker { MarkerId marker; };
  struct SetMarker { MarkerId marker; RationalTime tick; std::string name; models::MarkerColor color = models::MarkerColor::Teal; };
  struct RenameProject { std::string name; };
  struct SetCanvas { models::CanvasSettings canvas; };

  // --- project actions ---
  struct ImportMedia { std::filesystem::path path; };
  struct RemoveMedia { MediaId media; };
  struct SaveProject { std::filesystem::path path; };
  struct OpenProject { std::filesystem::path path; };
  struct LoadProject { std::filesystem::path path; };
  struct RelinkMedia { MediaId media; std::filesystem::path path; };
  struct Export { std::filesystem::path path; };
  struct SaveTemplate { models::TemplateMeta meta; std::filesystem::path path; };
  struct ApplyTemplate { std::filesystem::path path; std::vector<TemplatePick> picks; };

  using Variant = std::variant<
      AddTrack, AddClip, ExtractAudio, DuplicateClip, FreezeFrame, AddGenerated, SetGenerator, ReplaceClipMedia,
      SetClipReplaceable, SetTextEditable, SetClipTransform, SetParamKeyframe, RemoveParamKeyframe, SetParamConstant,
      SetClipSpeed, SetSpeedCurve, SetClipPitch, SetClipCrop, SetClipAudio, SetDenoise, SetClipMask, SetClipChroma,
      SetClipStabilize, SetClipFilter, SetClipLut, SetClipAdjustments, SetClipAnimation, SetAudioRole, AddEffect,
      RemoveEffect, MoveEffect, SetEffectParam, AddTransition, RemoveTransition, SetTransition, SplitClip, TrimClip,
      MoveClip, RemoveClip, RemoveTrack, MoveTrack, SetTrackName, SetTrackEnabled, SetTrackMuted, SetTrackLocked,
      SetTrackDuckSource, RippleDelete, ShiftClips, RippleInsert, LinkClips, UnlinkClips, DuckUnderVoice,
      DetectBeats, ClearClipBeats, AddMarker, RemoveMarker, SetMarker, RenameProject, SetCanvas,
      // project actions
      ImportMedia, RemoveMedia, SaveProject, OpenProject, LoadProject, RelinkMedia, Export, SaveTemplate,
      ApplyTemplate>;

  static constexpr std::size_t kEditActionCount = 59;
  static constexpr std::size_t kProjectActionCount = 9;

  template <class V>
    requires std::is_constructible_v<Variant, V&&>
  Action(V&& v) : value(std::forward<V>(v)) {}  // NOLINT(google-explicit-constructor)

  bool is_project_action() const noexcept { return value.index() >= kEditActionCount; }

  Variant value;
};

static_assert(std::variant_size_v<Action::Variant> == Action::kEditActionCount + Action::kProjectActionCount);

}  // namespace velmora::engine
