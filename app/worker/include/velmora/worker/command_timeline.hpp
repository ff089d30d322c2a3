#pragma once
// Timeline commands: importing and dropping media, arranging clips, the clipboard, tracks,
// markers and history. Each is one undo step; ids are decimal text, ticks signed frame counts.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "velmora/models/generator.hpp"

namespace velmora::worker::cmd {

// Adds one media file to the pool.
struct ImportMedia { std::filesystem::path path; };
// Where files dropped from the file manager land: row 0 is the bottom track.
struct DropTarget { std::int64_t row = 0; std::int64_t tick = 0; };
// Imports the files; with a target also places them as clips.
struct DropImportFiles { std::vector<std::filesystem::path> files; std::optional<DropTarget> target; };

// `lane` places a track the drop has to create: position (track count − lane) of the order.
struct DropLibraryMedia { std::string media; std::string track; std::int64_t start = 0; std::int64_t lane = 0; bool ripple = false; };
struct AnimationPreset { std::string slot; std::string animation; };  // slot "in", "out" or "combo"
struct DropGenerated {
  models::Generator generator;
  std::string track;
  std::int64_t start = 0;
  std::int64_t duration = 0;
  std::int64_t lane = 0;
  std::optional<std::string> effect;
  std::vector<AnimationPreset> animations;
};

// An empty or unparsable `track` makes a new track of the clip's kind.
struct MoveClip { std::string clip; std::string track; std::int64_t start = 0; std::int64_t lane = 0; bool insert = false; };
struct GroupMove { std::string clip; std::string track; std::int64_t start = 0; };
struct MoveClipGroup { std::vector<GroupMove> moves; };
struct TrimClip { std::string clip; std::int64_t start = 0; std::int64_t duration = 0; };
struct SplitClip { std::string clip; std::int64_t tick = 0; };
struct DeleteClips { std::vector<std::string> clips; };
struct RippleDeleteClips { std::vector<std::string> clips; };
struct ReverseClip { std::string clip; };
struct ExtractAudio { std::string clip; };
struct UnlinkClips { std::vector<std::string> clips; };
struct SetGenerator { std::string clip; models::Generator generator; };
// Commits a shape resize drag (width and height in canvas units).
struct CommitGeneratorDrag { std::string clip; float width = 0.0f; float height = 0.0f; };

struct CopyClips { std::vector<std::string> clips; };
struct PasteClips { std::int64_t tick = 0; };
struct DuplicateClip { std::vector<std::string> clips; };

// Worker-wide settings from the toolbar; both start on.
struct ToggleMainTrackMagnet { bool enabled = true; };
struct ToggleLinkage { bool enabled = true; };

enum class TrackFlag : std::uint8_t { Enabled = 0, Muted = 1, Locked = 2, DuckSource = 3 };
struct SetTrackFlag { std::string track; bool value = false; TrackFlag flag = TrackFlag::Enabled; };
struct RemoveTrack { std::string track; };
struct MoveTrack { std::string track; std::uint64_t index = 0; };
struct SetTrackName { std::string track; std::string name; };

// Colour names: "teal", "blue", "purple", "pink", "red", "orange", "yellow", "green".
struct AddMarker { std::string name; std::string colour; std::int64_t tick = 0; };
struct RemoveMarker { std::string marker; };
struct SetMarker { std::string marker; std::string name; std::string colour; std::int64_t tick = 0; };

struct Undo {};
struct Redo {};

}  // namespace velmora::worker::cmd
