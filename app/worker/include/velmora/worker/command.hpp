#pragma once
// PreviewCommand: the one message type of the preview worker's command channel. Every edit,
// query and preview request of the UI, the library workers, the request calls and the
// assistant's plan bridge is one of its 90 variants, numbered 0..89 in the order below.
//
//   sender.send(PreviewCommand{cmd::SplitClip{"42", 120}});
//
// Payloads: command_preview.hpp (frames, live previews, gestures), command_timeline.hpp (drops,
// arrangement, clipboard, tracks, markers, history), command_clip.hpp (inspector edits),
// command_project.hpp (sessions, media, export, requests with replies).

#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "velmora/core/channel.hpp"
#include "velmora/worker/command_clip.hpp"
#include "velmora/worker/command_preview.hpp"
#include "velmora/worker/command_project.hpp"
#include "velmora/worker/command_timeline.hpp"

namespace velmora::worker {

struct PreviewCommand {
  using Variant = std::variant<
      // 0-9
      cmd::RenderFrame, cmd::SetViewportSize, cmd::ImportMedia, cmd::ImportMediaWithReply, cmd::DropImportFiles,
      cmd::ProxyReady, cmd::DropLibraryMedia, cmd::DropGenerated, cmd::MoveClip, cmd::MoveClipGroup,
      // 10-19
      cmd::TrimClip, cmd::DeleteClips, cmd::RippleDeleteClips, cmd::ReverseClip, cmd::ExtractAudio,
      cmd::SetGenerator, cmd::CommitGeneratorDrag, cmd::PreviewGeneratorDrag, cmd::SetClipSpeed, cmd::SetClipPitch,
      // 20-29
      cmd::SetDenoise, cmd::SetSpeedCurve, cmd::SetSpeedCurvePoint, cmd::SetClipAudio, cmd::DuckUnderVoice,
      cmd::DetectBeats, cmd::ClearBeats, cmd::SetClipCrop, cmd::SetClipFilter, cmd::SetClipLut,
      // 30-39
      cmd::SetClipAdjust, cmd::SetProjectRules, cmd::SetClipAnimation, cmd::LookOverride, cmd::AddEffect,
      cmd::RemoveEffect, cmd::SetEffectParam, cmd::AddTransition, cmd::RemoveTransition, cmd::SetTransition,
      // 40-49
      cmd::SetCanvas, cmd::FitFill, cmd::TransformOverride, cmd::BeginTransformGesture, cmd::EndTransformGesture,
      cmd::RefreshFrame, cmd::GeneratorOverride, cmd::ClearOverride, cmd::SetTransform, cmd::SetParamKeyframe,
      // 50-59
      cmd::RemoveParamKeyframe, cmd::RetimeKeyframes, cmd::RemoveKeyframes, cmd::SplitClip, cmd::AddMarker,
      cmd::RemoveMarker, cmd::SetMarker, cmd::RemoveTrack, cmd::MoveTrack, cmd::SetTrackName,
      // 60-69
      cmd::Undo, cmd::Redo, cmd::CopyClips, cmd::PasteClips, cmd::DuplicateClip,
      cmd::UnlinkClips, cmd::ToggleMainTrackMagnet, cmd::ToggleLinkage, cmd::SetTrackFlag, cmd::StartExport,
      // 70-79
      cmd::CancelExport, cmd::SaveProject, cmd::SaveProjectWithReply, cmd::OpenProject, cmd::OpenProjectWithReply,
      cmd::RelinkMedia, cmd::RelinkMediaWithReply, cmd::RelinkFolder, cmd::RelinkFolderWithReply, cmd::DeleteMedia,
      // 80-89
      cmd::NewSession, cmd::NewSessionWithReply, cmd::ApplyTemplate, cmd::ApplyTemplateWithReply, cmd::RenameProject,
      cmd::FrameCacheStats, cmd::ClearFrameCache, cmd::ProjectMaintenance, cmd::SnapshotProject, cmd::ApplyAgentPlan>;

  static constexpr std::size_t kCount = 90;

  template <class V>
    requires std::is_constructible_v<Variant, V&&>
  PreviewCommand(V&& v) : value(std::forward<V>(v)) {}  // NOLINT(google-explicit-constructor)

  std::size_t index() const noexcept { return value.index(); }

  Variant value;
};

static_assert(std::variant_size_v<PreviewCommand::Variant> == PreviewCommand::kCount);

namespace detail {
template <class T, class V>
struct VariantIndex;
template <class T, class... Ts>
struct VariantIndex<T, std::variant<Ts...>> {
  static constexpr std::size_t value = [] {
    constexpr bool same[] = {std::is_same_v<T, Ts>...};
    for (std::size_t i = 0; i < sizeof...(Ts); ++i) {
      if (same[i]) return i;
    }
    return sizeof...(Ts);
  }();
};
}  // namespace detail

// The number of a payload type: kCommandIndex<cmd::SplitClip> == 53.
template <class T>
inline constexpr std::size_t kCommandIndex = detail::VariantIndex<T, PreviewCommand::Variant>::value;

// The variant's name ("SplitClip"), for logs.
std::string_view preview_command_name(const PreviewCommand& command) noexcept;

using CommandSender = core::Sender<PreviewCommand>;
using CommandReceiver = core::Receiver<PreviewCommand>;

}  // namespace velmora::worker
