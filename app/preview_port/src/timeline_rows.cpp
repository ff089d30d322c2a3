#include "velmora/preview_port/timeline_rows.hpp"

#include <QColor>
#include <QList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_map>

#include "velmora/bridge/timeline_snapshot.hpp"
#include "velmora/preview/scene_from_rows.hpp"

namespace velmora::preview_port {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }
QColor colour(const worker::RowColor& c) { return QColor(c.r, c.g, c.b, c.a); }

// ClipRow::capabilities holds the twelve flags in their order; extract audio is the last.
constexpr std::size_t kCapabilityCount = 12;
constexpr std::size_t kAudioExtractable = 11;
constexpr std::size_t kReversible = 9;
constexpr std::size_t kRippleDeletable = 10;

// A flag of a row that carries the whole set; a row with another count offers nothing.
bool capability(const worker::ClipRow& c, std::size_t index) {
  return c.capabilities.size() == kCapabilityCount && c.capabilities[index];
}

// Every tick that holds a keyframe of a transform parameter, once, in order: the ticks the keyframe
// marks retime and remove (the volume envelope draws its own keyframes).
QList<int> keyframe_ticks(const worker::ClipRow& c) {
  std::set<int> ticks;
  for (const auto* keys : {&c.position_keys, &c.anchor_keys, &c.scale_keys, &c.rotation_keys, &c.opacity_keys}) {
    for (const worker::KeyframeRow& k : *keys) ticks.insert(k.tick);
  }
  return QList<int>(ticks.begin(), ticks.end());
}

// Texts that repeat from clip to clip (a media's id and label, a link group) are converted once
// per rebuild and shared; keys are views into the worker's rows, which outlive the conversion.
class SharedTexts {
 public:
  QString operator()(const std::string& s) {
    if (s.empty()) return {};
    auto [it, added] = texts_.try_emplace(s);
    if (added) it->second = text(s);
    return it->second;
  }

 private:
  std::unordered_map<std::string_view, QString> texts_;
};

void fill_clip_row(bridge::TimelineClipRow& r, const worker::ClipRow& c, SharedTexts& shared) {
  r.id = text(c.id);
  r.link_id = shared(c.link_id);
  r.media_id = shared(c.media_id);
  r.label = shared(c.label);
  r.start_tick = c.start;
  r.duration_ticks = c.duration;
  r.rate_num = c.rate_num;
  r.rate_den = c.rate_den;
  r.head_room = c.trim_room_start;
  r.tail_room = c.trim_room_end;
  r.beats = QList<int>(c.beats.begin(), c.beats.end());
  r.has_audio = c.has_audio;
  r.volume = static_cast<double>(c.volume);
  r.volume_keyframed = c.volume_keyframed;
  r.fade_in = static_cast<double>(c.fade_in_s);
  r.fade_out = static_cast<double>(c.fade_out_s);
  r.source_in = static_cast<double>(c.source_in_s);
  r.speed = static_cast<double>(c.speed);
  r.speed_label = shared(c.speed_label);
  r.duration_label = shared(c.duration_label);
  r.reversed = c.reversed;
  r.can_reverse = capability(c, kReversible);
  r.can_ripple_delete = capability(c, kRippleDeletable);
  r.volume_path = text(c.volume_path);
  r.keyframe_ticks = keyframe_ticks(c);
  for (const worker::KeyframeRow& k : c.volume_keys) {
    bridge::TimelineVolumeKeyRow key;
    key.tick = k.tick;
    key.value = static_cast<double>(k.x);
    r.volume_keyframes.append(QVariant::fromValue(key));
  }
  r.generator_kind = shared(c.kind);
  r.generator_color = colour(c.color);
  r.text = text(c.text.content);
  r.audio_extractable = capability(c, kAudioExtractable);
}

bridge::TimelineTransitionRow transition_row(const worker::TransitionRow& t) {
  bridge::TimelineTransitionRow r;
  r.label = text(t.label);
  r.clip_id = text(t.from_clip);
  r.transition_id = text(t.transition_id);
  r.cut_tick = t.cut_tick;
  r.duration_ticks = t.duration;
  return r;
}

// Made inside its variant: a copy into the variant would touch each of the row's texts again.
QVariant clip_row(const worker::ClipRow& c, SharedTexts& shared) {
  QVariant v(QMetaType::fromType<bridge::TimelineClipRow>());
  fill_clip_row(*static_cast<bridge::TimelineClipRow*>(v.data()), c, shared);
  return v;
}

bridge::TimelineTrackRow track_row(const worker::TrackRow& t, SharedTexts& shared) {
  bridge::TimelineTrackRow r;
  r.clips.reserve(static_cast<qsizetype>(t.clips.size()));
  for (const worker::ClipRow& c : t.clips) r.clips.append(clip_row(c, shared));
  for (const worker::TransitionRow& x : t.transitions) r.transitions.append(QVariant::fromValue(transition_row(x)));
  r.id = text(t.id);
  r.name = text(t.name);
  r.kind = t.kind;
  r.color = colour(t.color);
  r.enabled = t.enabled;
  r.muted = t.muted;
  r.locked = t.locked;
  r.pinned = t.pinned;
  r.main = t.main;
  r.duck_source = t.duck_source;
  return r;
}

bridge::TimelineMarkerRow marker_row(const worker::MarkerRow& m) {
  bridge::TimelineMarkerRow r;
  r.id = text(m.id);
  r.name = text(m.name);
  r.tick = m.tick;
  r.color_name = text(m.color_name);
  r.color = colour(m.color);
  return r;
}

bridge::MediaBinItem media_item(const worker::MediaRow& m) {
  bridge::MediaBinItem r;
  r.id = text(m.id);
  r.name = text(m.label);
  r.path = text(m.path);
  r.duration_text = text(m.duration_label);
  r.duration_ticks = m.duration_ticks;
  r.clip_count = m.usage;
  r.width = static_cast<int>(std::min<std::uint32_t>(m.width, std::numeric_limits<int>::max()));
  r.height = static_cast<int>(std::min<std::uint32_t>(m.height, std::numeric_limits<int>::max()));
  r.has_audio = m.has_audio;
  r.audio_only = m.audio_only;
  r.is_image = m.still_image;
  r.missing = m.missing;
  return r;
}

QList<bridge::MediaBinItem> media_items(const std::vector<worker::MediaRow>& rows) {
  QList<bridge::MediaBinItem> out;
  out.reserve(static_cast<qsizetype>(rows.size()));
  for (const worker::MediaRow& m : rows) out.append(media_item(m));
  return out;
}

}  // namespace

MediaBinRows media_bin_rows(const worker::TimelineSnapshot& rows) {
  return {media_items(rows.media), media_items(rows.audio_bin)};
}

bridge::TimelineSnapshot timeline_snapshot_from_rows(const worker::TimelineSnapshot& rows) {
  bridge::TimelineSnapshot header;
  header.project_name = text(rows.project_name);
  header.project_rules = text(rows.project_rules);
  header.rate_num = rows.rate_num;
  header.rate_den = rows.rate_den;
  header.canvas_aspect = rows.canvas_aspect;
  header.canvas_width = static_cast<int>(std::lround(rows.canvas_width));
  header.canvas_height = static_cast<int>(std::lround(rows.canvas_height));
  header.canvas_background = colour(rows.canvas_background);
  QList<bridge::TimelineTrackRow> tracks;
  tracks.reserve(static_cast<qsizetype>(rows.tracks.size()));
  SharedTexts shared;
  for (const worker::TrackRow& t : rows.tracks) tracks.append(track_row(t, shared));
  QList<bridge::TimelineMarkerRow> markers;
  for (const worker::MarkerRow& m : rows.markers) markers.append(marker_row(m));
  header.media.reserve(static_cast<qsizetype>(rows.media.size()));
  for (const worker::MediaRow& m : rows.media) {
    bridge::ProjectMediaRow row;
    row.media_id = text(m.id);
    row.name = text(m.label);
    row.path = text(m.path);
    row.missing = m.missing;
    header.media.append(QVariant::fromValue(row));
  }
  bridge::TimelineSnapshot snapshot = bridge::make_timeline_snapshot(std::move(header), tracks, markers);
  snapshot.canvas = std::make_shared<const preview::CanvasScene>(preview::canvas_scene_from_rows(rows));
  return snapshot;
}

bridge::TimelineSnapshot timeline_snapshot_from_projection(const worker::ProjectProjection& projection) {
  return timeline_snapshot_from_rows(worker::timeline_rows_rebuild(projection));
}

bridge::TimelineSnapshot TimelineRowsRebuild::rebuild(const worker::ProjectProjection& projection) {
  worker::timeline_rows_rebuild(projection, rows_);
  return timeline_snapshot_from_rows(rows_);
}

}  // namespace velmora::preview_port
