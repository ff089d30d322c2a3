// The project: media pool operations, path matching and clip capability flags.
#include "velmora/models/project.hpp"

#include <algorithm>
#include <string_view>
#include <system_error>
#include <vector>

namespace velmora::models {
namespace {

// Components of a path as a path comparison sees them: a root, then the names; repeated
// separators and "." components other than a leading one do not count; ".." is kept as it is.
std::vector<std::string_view> path_components(const std::string& s) {
  std::vector<std::string_view> out;
  const std::string_view v(s);
  if (!v.empty() && v.front() == '/') out.emplace_back("/");
  std::size_t pos = 0;
  bool first = true;
  while (pos <= v.size()) {
    const std::size_t next = v.find('/', pos);
    const std::size_t end = next == std::string_view::npos ? v.size() : next;
    const std::string_view part = v.substr(pos, end - pos);
    if (!part.empty() && (part != "." || (first && out.empty()))) out.push_back(part);
    if (!part.empty()) first = false;
    if (next == std::string_view::npos) break;
    pos = next + 1;
  }
  return out;
}

bool same_components(const std::filesystem::path& a, const std::filesystem::path& b) {
  const std::string sa = a.native();
  const std::string sb = b.native();
  return path_components(sa) == path_components(sb);
}

}  // namespace

const Clip* project_clip_by_id(const Project& project, ClipId id) noexcept {
  return timeline_clip_by_id(project.timeline, id);
}

Clip* project_clip_by_id_mut(Project& project, ClipId id) noexcept { return timeline_clip_by_id_mut(project.timeline, id); }

const std::map<MediaId, MediaSource>& project_media_iter(const Project& project) noexcept { return project.media; }

const MediaSource* project_media_by_id(const Project& project, MediaId id) noexcept {
  const auto it = project.media.find(id);
  return it == project.media.end() ? nullptr : &it->second;
}

MediaId project_insert_media(Project& project, MediaSource media) {
  const MediaId id = media.id;
  project.media.insert_or_assign(id, std::move(media));
  return id;
}

ModelResult<MediaSource> project_remove_media(Project& project, MediaId id) {
  for (const TrackId track_id : project.timeline.order) {
    const Track* track = timeline_track_by_id(project.timeline, track_id);
    if (track == nullptr) continue;
    for (const auto& [clip_id, clip] : track->clips) {
      const auto* m = clip.content.media();
      if (m != nullptr && m->media == id) return core::err(ModelError::MediaInUse{id});
    }
  }
  auto node = project.media.extract(id);
  if (node.empty()) return core::err(ModelError::MediaNotFound{id});
  return std::move(node.mapped());
}

bool media_paths_match(const std::filesystem::path& a, const std::filesystem::path& b) {
  if (same_components(a, b)) return true;
  std::error_code ea;
  std::error_code eb;
  const auto ca = std::filesystem::canonical(a, ea);
  if (ea) return false;
  const auto cb = std::filesystem::canonical(b, eb);
  if (eb) return false;
  return same_components(ca, cb);
}

std::optional<MediaId> project_media_find_by_path(const Project& project, const std::filesystem::path& path) {
  for (const auto& [id, media] : project.media) {  // ascending MediaId: the lowest match wins
    if (media_paths_match(media.path, path)) return id;
  }
  return std::nullopt;
}

namespace {

template <class LinkedAudio>
ClipCapabilities capabilities(const Project& project, const Clip& clip, TrackKind kind,
                              const LinkedAudio& has_linked_audio) noexcept {
  const bool visual = kind != TrackKind::Audio;
  const auto* media = clip.content.media();
  const bool live_media = media != nullptr && !clip.freeze_frame;
  const Generator* g = clip.content.generator();
  bool extractable = false;
  if (live_media && kind == TrackKind::Video) {
    const MediaSource* source = project_media_by_id(project, media->media);
    // A clip with no link group has no linked audio: the timeline is searched only for one with.
    extractable = source != nullptr && !source->is_image && source->width != 0 && source->has_audio &&
                  !(clip.link && has_linked_audio());
  }
  ClipCapabilities c;
  c.transformable = visual;
  c.croppable = visual;
  c.audio_adjustable = kind == TrackKind::Audio && !clip.freeze_frame;
  c.retimable = live_media;
  c.text_stylable = g != nullptr && g->kind() == GeneratorKind::Text;
  c.shape_editable = g != nullptr && g->kind() == GeneratorKind::Shape;
  c.color_adjustable = visual;
  c.animatable = visual;
  c.effects_applicable = true;
  c.reversible = live_media;
  c.ripple_deletable = true;
  c.audio_extractable = extractable;
  return c;
}

}  // namespace

ClipCapabilities clip_capabilities(const Project& project, const Clip& clip, TrackKind kind) noexcept {
  return capabilities(project, clip, kind, [&] { return timeline_clip_has_linked_audio_clip(project.timeline, clip.id); });
}

ClipCapabilities clip_capabilities(const Project& project, const Clip& clip, TrackKind kind,
                                   std::span<const LinkId> audio_link_groups) noexcept {
  return capabilities(project, clip, kind, [&] {
    return std::binary_search(audio_link_groups.begin(), audio_link_groups.end(), *clip.link);
  });
}

}  // namespace velmora::models
