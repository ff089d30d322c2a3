#pragma once
// The edit document: schema stamp, id, name, metadata, media pool (keyed by MediaId, iterated in
// ascending id) and timeline.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "velmora/core/time.hpp"
#include "velmora/models/clip.hpp"
#include "velmora/models/error.hpp"
#include "velmora/models/ids.hpp"
#include "velmora/models/project_schema.hpp"
#include "velmora/models/timeline.hpp"

namespace velmora::models {

struct ProjectMetadata {
  std::string description;
  std::optional<std::string> author;
  std::string agent_rules;  // the project's rules for the assistant
  friend bool operator==(const ProjectMetadata&, const ProjectMetadata&) = default;
};

// One entry of the media pool.
struct MediaSource {
  MediaId id;
  std::filesystem::path path;
  std::uint32_t width = 0;  // 0 marks media without pictures
  std::uint32_t height = 0;
  core::Rational frame_rate{30, 1};
  core::RationalTime duration;
  bool has_audio = false;
  bool is_image = false;
  friend bool operator==(const MediaSource&, const MediaSource&) = default;
};

struct Project {
  ProjectSchema schema;
  ProjectId id;
  std::string name;
  ProjectMetadata metadata;
  std::map<MediaId, MediaSource> media;
  Timeline timeline;
  friend bool operator==(const Project&, const Project&) = default;
};

const Clip* project_clip_by_id(const Project& project, ClipId id) noexcept;
Clip* project_clip_by_id_mut(Project& project, ClipId id) noexcept;
const std::map<MediaId, MediaSource>& project_media_iter(const Project& project) noexcept;
const MediaSource* project_media_by_id(const Project& project, MediaId id) noexcept;
// Stores the entry under its own id, replacing any entry there.
MediaId project_insert_media(Project& project, MediaSource media);
// MediaInUse when a clip on a listed track still shows it (checked first), MediaNotFound when absent.
ModelResult<MediaSource> project_remove_media(Project& project, MediaId id);
// The lowest MediaId whose path matches by media_paths_match.
std::optional<MediaId> project_media_find_by_path(const Project& project, const std::filesystem::path& path);
// Equal as paths component by component (lexically normalised); else equal after resolving both
// on disk to canonical absolute form; false when either cannot be resolved.
bool media_paths_match(const std::filesystem::path& a, const std::filesystem::path& b);

// Flags 1..12 of a clip for its view. `audio_extractable`: a live media clip on a Video track
// whose media is in the pool, not an image, has pictures and sound, and has no linked clip on an
// Audio track.
struct ClipCapabilities {
  bool transformable = false;       // not on an Audio track
  bool croppable = false;           // not on an Audio track
  bool audio_adjustable = false;    // on an Audio track, not a freeze frame
  bool retimable = false;           // media clip, not a freeze frame
  bool text_stylable = false;       // a Text generator
  bool shape_editable = false;      // a Shape generator
  bool color_adjustable = false;    // not on an Audio track
  bool animatable = false;          // not on an Audio track
  bool effects_applicable = false;  // always
  bool reversible = false;          // media clip, not a freeze frame
  bool ripple_deletable = false;    // always
  bool audio_extractable = false;
  friend bool operator==(const ClipCapabilities&, const ClipCapabilities&) = default;
};
ClipCapabilities clip_capabilities(const Project& project, const Clip& clip, TrackKind kind) noexcept;
// The same, for many clips: `audio_link_groups` is timeline_audio_link_groups of the project.
ClipCapabilities clip_capabilities(const Project& project, const Clip& clip, TrackKind kind,
                                   std::span<const LinkId> audio_link_groups) noexcept;

}  // namespace velmora::models
