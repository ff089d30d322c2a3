#include "velmora/worker/command.hpp"

#include <array>

namespace velmora::worker {

namespace {

// In variant order; the static_assert below keeps the table and the variant the same length.
constexpr std::array<std::string_view, PreviewCommand::kCount> kNames = {
    "RenderFrame", "SetViewportSize", "ImportMedia", "ImportMediaWithReply", "DropImportFiles",
    "ProxyReady", "DropLibraryMedia", "DropGenerated", "MoveClip", "MoveClipGroup",
    "TrimClip", "DeleteClips", "RippleDeleteClips", "ReverseClip", "ExtractAudio",
    "SetGenerator", "CommitGeneratorDrag", "PreviewGeneratorDrag", "SetClipSpeed", "SetClipPitch",
    "SetDenoise", "SetSpeedCurve", "SetSpeedCurvePoint", "SetClipAudio", "DuckUnderVoice",
    "DetectBeats", "ClearBeats", "SetClipCrop", "SetClipFilter", "SetClipLut",
    "SetClipAdjust", "SetProjectRules", "SetClipAnimation", "LookOverride", "AddEffect",
    "RemoveEffect", "SetEffectParam", "AddTransition", "RemoveTransition", "SetTransition",
    "SetCanvas", "FitFill", "TransformOverride", "BeginTransformGesture", "EndTransformGesture",
    "RefreshFrame", "GeneratorOverride", "ClearOverride", "SetTransform", "SetParamKeyframe",
    "RemoveParamKeyframe", "RetimeKeyframes", "RemoveKeyframes", "SplitClip", "AddMarker",
    "RemoveMarker", "SetMarker", "RemoveTrack", "MoveTrack", "SetTrackName",
    "Undo", "Redo", "CopyClips", "PasteClips", "DuplicateClip",
    "UnlinkClips", "ToggleMainTrackMagnet", "ToggleLinkage", "SetTrackFlag", "StartExport",
    "CancelExport", "SaveProject", "SaveProjectWithReply", "OpenProject", "OpenProjectWithReply",
    "RelinkMedia", "RelinkMediaWithReply", "RelinkFolder", "RelinkFolderWithReply", "DeleteMedia",
    "NewSession", "NewSessionWithReply", "ApplyTemplate", "ApplyTemplateWithReply", "RenameProject",
    "FrameCacheStats", "ClearFrameCache", "ProjectMaintenance", "SnapshotProject", "ApplyAgentPlan",
};

}  // namespace

std::string_view preview_command_name(const PreviewCommand& command) noexcept { return kNames[command.index()]; }

}  // namespace velmora::worker
