// Building the timeline snapshot from a published projection (on the UI thread).

#include "velmora/worker/timeline_view.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "text_util.hpp"
#include "velmora/core/utf8.hpp"
#include "velmora/engine/services.hpp"
#include "velmora/models/catalogue.hpp"
#include "velmora/models/edits/media.hpp"
#include "velmora/models/effect_instance.hpp"
#include "velmora/models/retime.hpp"
#include "view_labels.hpp"

namespace velmora::worker {

namespace {

using Sizes = std::map<models::ClipId, models::Generator>;
// Every media's display label, made once per rebuild rather than once per clip.
using MediaLabels = std::map<models::MediaId, std::string>;
// What a rebuild gathers once and every clip row reads.
struct RebuildShared {
  const Sizes& generated;
  const MediaLabels& labels;
  std::vector<models::LinkId> audio_link_groups;
};

// By TrackKind.
constexpr std::array<RowColor, 7> kTrackColors = {
    RowColor{0x4A, 0x6F, 0xA5}, RowColor{0xC9, 0x98, 0x46}, RowColor{0x5E, 0x8B, 0x7E}, RowColor{0xBF, 0x6F, 0x4A},
    RowColor{0x7B, 0x68, 0xA6}, RowColor{0x4A, 0x8C, 0x8C}, RowColor{0x6C, 0x5B, 0x7B}};
// By MarkerColor.
constexpr std::array<RowColor, 8> kMarkerColors = {
    RowColor{0x00, 0xE5, 0xC7}, RowColor{0x4A, 0x9E, 0xF5}, RowColor{0xA7, 0x7B, 0xF5}, RowColor{0xF5, 0x6F, 0xC0},
    RowColor{0xF5, 0x5A, 0x5A}, RowColor{0xF5, 0x9A, 0x3C}, RowColor{0xF0, 0xD0, 0x4A}, RowColor{0x6F, 0xD8, 0x5E}};

RowColor color_of(models::Rgba c) { return RowColor{c.r, c.g, c.b, c.a}; }
RowColorF color_f(models::Rgba c) { return RowColorF{c.r, c.g, c.b, static_cast<float>(c.a) / 255.0f}; }

template <class T>
std::vector<KeyframeRow> keyframe_rows(const models::Param<T>& param, std::int64_t offset) {
  std::vector<KeyframeRow> rows;
  for (const auto& k : param.keyframe_list()) {
    KeyframeRow row;
    if (k.easing.kind == models::EasingKind::Bezier) {
      row.x1 = k.easing.points[0];
      row.y1 = k.easing.points[1];
      row.x2 = k.easing.points[2];
      row.y2 = k.easing.points[3];
    }
    row.easing = static_cast<std::int32_t>(k.easing.kind);
    row.tick = sat32(offset > 0 && k.tick > std::numeric_limits<std::int64_t>::max() - offset ? std::numeric_limits<std::int64_t>::max()
                                                                                                : k.tick + offset);
    if constexpr (std::is_same_v<T, models::Vec2>) {
      row.x = k.value.x;
      row.y = k.value.y;
    } else {
      row.x = k.value;
    }
    rows.push_back(row);
  }
  return rows;
}

std::pair<std::string, std::string> animation_id_and_label(const std::optional<models::AnimationRef>& a) {
  if (!a) return {};
  const models::AnimationDef* def = models::animation_def_by_id(a->id);
  return {a->id, def != nullptr ? std::string(def->name) : a->id};
}

void label_and_kind(const MediaLabels& labels, const models::Clip& clip, ClipRow& row) {
  if (const auto* m = clip.content.media()) {
    const auto label = labels.find(m->media);
    row.label = label != labels.end() ? label->second : "Clip " + std::to_string(clip.id.value);
    return;
  }
  const models::Generator& g = *clip.content.generator();
  switch (g.kind()) {
    case models::GeneratorKind::Text:
      row.label = "Text";
      row.kind = "text";
      break;
    case models::GeneratorKind::SolidColor:
      row.label = "Solid";
      row.kind = "solid";
      break;
    case models::GeneratorKind::Shape:
      row.label = "Shape";
      row.kind = g.as<models::Generator::Shape>()->shape.kind() == models::ShapeKind::Ellipse ? "ellipse" : "rect";
      break;
    case models::GeneratorKind::Sticker: {
      const models::StickerDef* def = models::sticker_def_by_id(g.as<models::Generator::Sticker>()->asset);
      row.label = def != nullptr ? std::string(def->name) : "Sticker";
      row.kind = def != nullptr ? "sticker" : "";
      break;
    }
    case models::GeneratorKind::Lottie: {
      const std::string& path = g.as<models::Generator::Lottie>()->path;
      const std::string stem = std::filesystem::path(path).stem().native();
      row.label = !stem.empty() && core::utf8_valid(stem) ? stem : "Animation";
      row.kind = "sticker";
      break;
    }
    case models::GeneratorKind::Effect: row.label = "Effect"; break;
    case models::GeneratorKind::Filter: row.label = "Filter"; break;
    case models::GeneratorKind::Adjustment: row.label = "Adjustment"; break;
  }
}

// The natural size of generated content that carries one (shapes, animations, stickers).
std::pair<std::uint32_t, std::uint32_t> content_size(const models::Generator& g) {
  auto side = [](float v) { return v > 0 && v < 4.0e9f ? static_cast<std::uint32_t>(std::lround(v)) : 0u; };
  if (const auto* s = g.as<models::Generator::Shape>()) {
    return {side(models::param_value_at(s->width, 0.0)), side(models::param_value_at(s->height, 0.0))};
  }
  if (const auto* l = g.as<models::Generator::Lottie>()) return {l->width, l->height};
  if (const auto* st = g.as<models::Generator::Sticker>()) {
    if (const models::StickerDef* def = models::sticker_def_by_id(st->asset)) return {def->width, def->height};
  }
  return {0, 0};
}

ClipText text_row(const models::Generator::Text& t) {
  ClipText row;
  const models::TextStyle& s = t.style;
  row.content = t.content;
  row.font = s.font;
  row.size = s.size;
  row.bold = s.bold;
  row.italic = s.italic;
  row.underline = s.underline;
  row.case_index = static_cast<std::int32_t>(s.case_);
  row.align_h = static_cast<std::int32_t>(s.align_h);
  row.align_v = static_cast<std::int32_t>(s.align_v);
  row.wrap = s.wrap;
  row.fill = color_of(s.fill);
  row.letter_spacing = s.letter_spacing;
  row.line_spacing = s.line_spacing;
  if (s.stroke) {
    row.stroke = true;
    row.stroke_color = RowColor{s.stroke->rgba.r, s.stroke->rgba.g, s.stroke->rgba.b, 255};
    row.stroke_width = s.stroke->width;
  }
  if (s.background) {
    row.background = true;
    row.background_color = color_f(s.background->rgba);
    row.background_radius = s.background->radius;
  }
  if (s.shadow) {
    row.shadow = true;
    row.shadow_color = color_f(s.shadow->rgba);
    row.shadow_blur = s.shadow->blur;
    row.shadow_distance = s.shadow->distance;
  }
  return row;
}

std::vector<EffectRow> effect_rows(const models::Clip& clip) {
  std::vector<EffectRow> rows;
  for (const models::EffectInstance& e : clip.effects) {
    EffectRow row{e.effect_id, {}, {}};
    if (const models::EffectDef* def = models::effect_def_by_id(e.effect_id)) {
      row.name = def->name;
      for (const models::EffectParamDef& p : def->params) {
        const float value = models::effect_instance_param_at(e, p.name, 0.0).value_or(p.default_value);
        row.params.push_back(EffectParamRow{std::string(p.name), std::string(p.label), value, p.min, p.max, p.default_value});
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Fills a row that holds a default row's values in place: a clip row is large, and moving it costs
// as much as filling it.
void build_clip_row(ClipRow& row, const models::Project& project, const models::Clip& clip, models::TrackKind kind,
                    const RebuildShared& shared) {
  row.id = std::to_string(clip.id.value);
  if (clip.link) row.link_id = std::to_string(clip.link->value);
  row.start = sat32(clip.timeline.start.value);
  row.rate_num = clip.timeline.start.rate.num;
  row.rate_den = clip.timeline.start.rate.den;
  row.duration = sat32(clip.timeline.duration.value);
  label_and_kind(shared.labels, clip, row);
  row.duration_label = clip_duration_label(clip.timeline.duration);
  row.speed_label = speed_label(clip);
  if (const auto* m = clip.content.media()) {
    row.media_id = std::to_string(m->media.value);
    row.source_in_s = static_cast<float>(core::rational_time_seconds(m->source.start));
    if (const models::MediaSource* media = models::project_media_by_id(project, m->media)) {
      row.intrinsic_width = media->width;
      row.intrinsic_height = media->height;
      row.has_audio = media->has_audio;
    }
  } else {
    const models::Generator& g = *clip.content.generator();
    if (const auto* solid = g.as<models::Generator::SolidColor>()) row.color = color_of(solid->rgba);
    if (const auto* shape = g.as<models::Generator::Shape>()) {
      row.color = color_of(models::param_value_at(shape->rgba, 0.0));
      row.shape_width = models::param_value_at(shape->width, 0.0);
      row.shape_height = models::param_value_at(shape->height, 0.0);
    }
    if (const auto it = shared.generated.find(clip.id); it != shared.generated.end()) {
      std::tie(row.intrinsic_width, row.intrinsic_height) = content_size(it->second);
    }
    if (const auto* text = g.as<models::Generator::Text>()) row.text = text_row(*text);
  }
  std::tie(row.trim_room_start, row.trim_room_end) = trim_room(project, clip);

  const models::TransformValues t = models::animated_transform_at(clip.transform, 0);
  row.position_x = t.position_x, row.position_y = t.position_y, row.anchor_x = t.anchor_x, row.anchor_y = t.anchor_y;
  row.scale = t.scale, row.rotation = t.rotation, row.opacity = t.opacity;
  row.crop_x = clip.crop.x, row.crop_y = clip.crop.y, row.crop_w = clip.crop.w, row.crop_h = clip.crop.h;
  row.flip_h = clip.flip_h, row.flip_v = clip.flip_v;
  row.brightness = clip.adjust.brightness, row.contrast = clip.adjust.contrast, row.saturation = clip.adjust.saturation;
  row.exposure = clip.adjust.exposure, row.temperature = clip.adjust.temperature;
  if (clip.filter) {
    const models::FilterDef* def = models::filter_def_by_id(clip.filter->id);
    row.filter_id = clip.filter->id;
    row.filter_label = def != nullptr ? std::string(def->name) : clip.filter->id;
    row.filter_intensity = clip.filter->intensity;
  }
  if (clip.lut) {
    row.lut_stem = lut_stem(clip.lut->path);
    row.lut_label = lut_label(clip.lut->path);
    row.lut_intensity = clip.lut->intensity;
  }
  std::tie(row.anim_in_id, row.anim_in_label) = animation_id_and_label(clip.animation_in);
  std::tie(row.anim_out_id, row.anim_out_label) = animation_id_and_label(clip.animation_out);
  std::tie(row.anim_combo_id, row.anim_combo_label) = animation_id_and_label(clip.animation_combo);

  row.speed = clip.speed.num > 0 && clip.speed.den > 0 ? static_cast<float>(clip.speed.num) / static_cast<float>(clip.speed.den) : 1.0f;
  row.average_speed = static_cast<float>(models::clip_average_speed(clip));
  row.has_speed_curve = !clip.speed_curve.is_constant_of(1.0f);
  row.reversed = clip.reversed, row.preserve_pitch = clip.preserve_pitch, row.denoise = clip.denoise;
  row.volume = models::param_value_at(clip.volume, 0.0);
  row.volume_keyframed = clip.volume.is_keyframed();
  const core::Rational r = clip.timeline.start.rate;
  if (r.num > 0 && r.den > 0) {
    row.fade_in_s = static_cast<float>(static_cast<double>(clip.fade_in) * r.den / r.num);
    row.fade_out_s = static_cast<float>(static_cast<double>(clip.fade_out) * r.den / r.num);
  }
  row.volume_path = volume_path(clip);

  const models::ClipCapabilities caps = models::clip_capabilities(project, clip, kind, shared.audio_link_groups);
  row.capabilities = {caps.transformable, caps.croppable,      caps.audio_adjustable,   caps.retimable,
                      caps.text_stylable, caps.shape_editable, caps.color_adjustable,   caps.animatable,
                      caps.effects_applicable, caps.reversible, caps.ripple_deletable, caps.audio_extractable};
  const std::int64_t start = clip.timeline.start.value;
  row.position_keys = keyframe_rows(clip.transform.position, start);
  row.anchor_keys = keyframe_rows(clip.transform.anchor_point, start);
  row.scale_keys = keyframe_rows(clip.transform.scale, start);
  row.rotation_keys = keyframe_rows(clip.transform.rotation, start);
  row.opacity_keys = keyframe_rows(clip.transform.opacity, start);
  row.volume_keys = keyframe_rows(clip.volume, start);
  row.speed_points = keyframe_rows(clip.speed_curve, 0);
  if (row.has_speed_curve) {
    for (int i = 0; i <= 48; ++i) row.speed_samples.push_back(models::param_value_at(clip.speed_curve, 1000.0 * i / 48.0));
  }
  for (const std::int64_t beat : models::clip_beat_ticks(clip)) row.beats.push_back(sat32(beat));
  row.effects = effect_rows(clip);
}

// Fills `row` whole. Its clip rows of an earlier rebuild are reused: each is given a default row's
// values by copy-assignment, which keeps the storage of its texts and lists, and then filled.
// Each media clip also counts towards its media's `usage`.
void build_track_row(TrackRow& row, const models::Project& project, const models::Track& track, const RebuildShared& shared,
                     std::map<models::MediaId, std::int32_t>& usage) {
  static const ClipRow kBlank;
  const std::vector<const models::Clip*> clips = models::track_clips_sorted(track);
  const std::size_t reused = std::min(row.clips.size(), clips.size());
  row.clips.resize(clips.size());
  row.transitions.clear();
  for (std::size_t i = 0; i < clips.size(); ++i) {
    if (i < reused) row.clips[i] = kBlank;
    build_clip_row(row.clips[i], project, *clips[i], track.kind, shared);
    if (const auto* m = clips[i]->content.media()) ++usage[m->media];
  }
  for (const models::Transition& t : track.transitions) {
    const models::Clip* left = models::track_clip_by_id(track, t.left);
    if (left == nullptr) continue;
    const models::TransitionDef* def = models::transition_def_by_id(t.transition_id);
    row.transitions.push_back(TransitionRow{def != nullptr ? std::string(def->name) : t.transition_id,
                                            std::to_string(t.left.value), t.transition_id,
                                            sat32(left->timeline.start.value + left->timeline.duration.value),
                                            sat32(t.duration)});
  }
  row.id = std::to_string(track.id.value);
  row.name = track.name;
  row.kind = static_cast<std::int32_t>(track.kind);
  row.color = kTrackColors[static_cast<std::size_t>(track.kind)];
  row.enabled = track.enabled, row.muted = track.muted, row.locked = track.locked;
  row.pinned = track.pinned, row.main = track.main, row.duck_source = track.duck_source;
}

MediaRow build_media_row(const models::MediaSource& media, std::string label, core::Rational rate, bool missing,
                         std::int32_t usage) {
  MediaRow row;
  row.id = std::to_string(media.id.value);
  row.label = std::move(label);
  row.path = path_text(media.path);
  row.duration_ticks = sat32(core::rational_time_rescale(media.duration, rate));
  row.duration_label = media_duration_label(media.duration);
  row.width = media.width;
  row.height = media.height;
  row.has_audio = media.has_audio;
  row.audio_only = media.has_audio && media.width == 0;
  row.still_image = media.is_image;
  row.missing = missing;
  row.usage = usage;
  return row;
}

// Every field of `snap` is set anew; its vectors are cleared, not freed.
void rebuild_into(TimelineSnapshot& snap, const models::Project& project, const Sizes& generated,
                  const std::set<models::MediaId>& missing_media) {
  const models::Timeline& timeline = project.timeline;
  const engine::CanvasSize canvas = engine::resolve_canvas_aspect(project);
  MediaLabels labels;
  for (const auto& [id, media] : project.media) labels.emplace_hint(labels.end(), id, media_display_label(media));
  const RebuildShared shared{generated, labels, models::timeline_audio_link_groups(timeline)};
  std::map<models::MediaId, std::int32_t> usage;
  std::size_t rows = 0;
  for (auto it = timeline.order.rbegin(); it != timeline.order.rend(); ++it) {
    const models::Track* track = models::timeline_track_by_id(timeline, *it);
    if (track == nullptr) continue;
    if (rows == snap.tracks.size()) snap.tracks.emplace_back();
    build_track_row(snap.tracks[rows++], project, *track, shared, usage);
  }
  snap.tracks.resize(rows);
  snap.media.clear();
  snap.audio_bin.clear();
  snap.markers.clear();
  for (const auto& [id, media] : project.media) {
    snap.media.push_back(build_media_row(media, labels.at(id), timeline.frame_rate, missing_media.contains(id), usage[id]));
    if (snap.media.back().audio_only) snap.audio_bin.push_back(snap.media.back());
  }
  for (const models::Marker& m : timeline.markers) {
    const auto c = static_cast<std::size_t>(m.color);
    snap.markers.push_back(MarkerRow{std::string(models::marker_color_name(m.color)), kMarkerColors[c % kMarkerColors.size()],
                                     std::to_string(m.id.value), m.name, sat32(m.tick.value)});
  }
  snap.project_rules = project.metadata.agent_rules;
  snap.project_id = std::to_string(project.id.value);
  snap.project_name = project.name;
  snap.sequence_name = "Sequence 1";
  snap.rate_num = timeline.frame_rate.num;
  snap.rate_den = timeline.frame_rate.den;
  snap.canvas_aspect = static_cast<std::int32_t>(timeline.canvas.aspect);
  snap.canvas_background = RowColor{timeline.canvas.background.r, timeline.canvas.background.g, timeline.canvas.background.b, 255};
  snap.canvas_width = static_cast<float>(canvas.width);
  snap.canvas_height = static_cast<float>(canvas.height);
}

}  // namespace

std::string media_display_label(const models::MediaSource& media) {
  const std::string name = media.path.filename().native();
  // A path ending in a "." or ".." step names no file.
  if (!name.empty() && name != "." && name != ".." && core::utf8_valid(name)) return name;
  return "Media " + std::to_string(media.id.value);
}

TimelineSnapshot timeline_rows_rebuild(const models::Project& project, const Sizes& generated,
                                       const std::set<models::MediaId>& missing_media) {
  TimelineSnapshot snap;
  rebuild_into(snap, project, generated, missing_media);
  return snap;
}

TimelineSnapshot timeline_rows_rebuild(const ProjectProjection& projection) {
  return timeline_rows_rebuild(*projection.project, projection.generated_content, projection.missing_media);
}

void timeline_rows_rebuild(const ProjectProjection& projection, TimelineSnapshot& rows) {
  rebuild_into(rows, *projection.project, projection.generated_content, projection.missing_media);
}

}  // namespace velmora::worker
