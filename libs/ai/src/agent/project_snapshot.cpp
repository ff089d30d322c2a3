#include "velmora/ai/agent/project_snapshot.hpp"

#include <algorithm>

#include "agent/text_util.hpp"
#include "velmora/core/utf8.hpp"
#include "velmora/models/effect_instance.hpp"
#include "velmora/models/generator.hpp"
#include "velmora/models/param.hpp"
#include "velmora/models/track.hpp"

namespace velmora::ai {

namespace {

constexpr std::string_view kTrackKinds[] = {"video",  "audio",  "text",      "sticker",
                                            "effect", "filter", "adjustment"};
constexpr std::string_view kMarkerColors[] = {"teal", "blue",   "purple", "pink",
                                              "red",  "orange", "yellow", "green"};
constexpr std::string_view kAspects[] = {"auto", "16:9", "9:16", "1:1", "4:5", "21:9"};
constexpr std::string_view kMaskKinds[] = {"linear", "mirror", "circle", "rectangle", "heart", "star"};
constexpr std::string_view kAudioRoles[] = {"music", "sfx", "voiceover", "extracted"};

template <std::size_t N>
std::string name_of(const std::string_view (&table)[N], std::uint8_t code) {
  return code < N ? std::string(table[code]) : std::string();
}

// Seconds per frame: den ÷ num, or 0 when num is 0.
double seconds_per_frame(const core::Rational& rate) {
  return rate.num == 0 ? 0.0 : static_cast<double>(rate.den) / static_cast<double>(rate.num);
}
double fps(const core::Rational& rate) {
  return rate.den == 0 ? 0.0 : static_cast<double>(rate.num) / static_cast<double>(rate.den);
}
double frames_to_seconds(std::int64_t frames, double spf) { return static_cast<double>(frames) * spf; }

// "lottie:<stem>": the file name without its last extension ("animation" when there is none).
std::string lottie_kind(const std::string& path) {
  const std::filesystem::path p(path);
  const std::string name = p.filename().string();
  if (name.empty() || name == "." || name == "..") return name == ".." ? "lottie:.." : "lottie:animation";
  const std::string stem = p.filename().stem().string();
  if (!core::utf8_valid(stem)) return "lottie:animation";
  return "lottie:" + stem;
}

void fill_content(ClipContent& out, const models::Clip& clip, const models::Project& project) {
  if (const auto* media = clip.content.media()) {
    out.kind = ClipContent::Kind::Media;
    out.media = media->media.value;
    double spf = 1.0 / 24.0;
    if (const models::MediaSource* src = models::project_media_by_id(project, media->media)) {
      out.file = media_display_name(src->path);
      spf = seconds_per_frame(src->frame_rate);
    } else {
      out.file = "<missing>";
    }
    out.source_start_seconds = frames_to_seconds(media->source.start.value, spf);
    out.source_duration_seconds = frames_to_seconds(media->source.duration.value, spf);
    return;
  }
  const models::Generator& gen = *clip.content.generator();
  using G = models::Generator;
  std::visit(
      [&](const auto& g) {
        using T = std::decay_t<decltype(g)>;
        if constexpr (std::is_same_v<T, G::Text>) {
          out.kind = ClipContent::Kind::Text;
          out.text = g.content;
        } else if constexpr (std::is_same_v<T, G::SolidColor>) {
          out.kind = ClipContent::Kind::Solid;
          const std::uint8_t rgba[4] = {g.rgba.r, g.rgba.g, g.rgba.b, g.rgba.a};
          std::copy(std::begin(rgba), std::end(rgba), out.rgba);
        } else if constexpr (std::is_same_v<T, G::Shape>) {
          out.kind = ClipContent::Kind::Shape;
          const auto& shape = g.shape;
          if (const auto* poly = shape.template as<models::Shape::Polygon>()) {
            out.shape = "polygon(" + std::to_string(poly->sides) + ")";
          } else if (const auto* star = shape.template as<models::Shape::Star>()) {
            out.shape = "star(" + std::to_string(star->points) + ")";
          } else {
            static constexpr std::string_view kShapes[] = {"rectangle", "ellipse", "polygon", "star",
                                                           "line",      "arrow",   "heart",   "path"};
            out.shape = name_of(kShapes, static_cast<std::uint8_t>(shape.kind()));
          }
          const models::Rgba c = models::param_value_at(g.rgba, 0.0);
          const std::uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
          std::copy(std::begin(rgba), std::end(rgba), out.rgba);
          out.width = static_cast<double>(models::param_value_at(g.width, 0.0));
          out.height = static_cast<double>(models::param_value_at(g.height, 0.0));
        } else if constexpr (std::is_same_v<T, G::Sticker>) {
          out.other_kind = g.asset.empty() ? std::string("sticker") : "sticker:" + g.asset;
        } else if constexpr (std::is_same_v<T, G::Lottie>) {
          out.other_kind = lottie_kind(g.path);
        } else if constexpr (std::is_same_v<T, G::Effect>) {
          out.other_kind = "effect";
        } else if constexpr (std::is_same_v<T, G::Filter>) {
          out.other_kind = "filter";
        } else {
          out.other_kind = "adjustment";
        }
      },
      gen.variant());
}

ClipContext clip_context(const models::Clip& clip, const models::Track& track,
                         const models::Project& project, double spf) {
  ClipContext c;
  c.id = clip.id.value;
  c.start_frames = clip.timeline.start.value;
  c.duration_frames = clip.timeline.duration.value;
  c.start_seconds = frames_to_seconds(c.start_frames, spf);
  c.duration_seconds = frames_to_seconds(c.duration_frames, spf);
  fill_content(c.content, clip, project);
  if (clip.link) c.link = clip.link->value;
  if (clip.speed.num != clip.speed.den) {
    c.speed = clip.speed.den == 0 ? 0.0 : static_cast<double>(clip.speed.num) / static_cast<double>(clip.speed.den);
  }
  c.reversed = clip.reversed;
  c.speed_ramp = !clip.speed_curve.is_constant_of(1.0f);
  c.pitch_follows_speed = !clip.preserve_pitch;
  if (const float* v = clip.volume.constant_value(); v != nullptr && *v != 1.0f) c.volume = static_cast<double>(*v);
  if (clip.fade_in > 0) c.fade_in = frames_to_seconds(clip.fade_in, spf);
  if (clip.fade_out > 0) c.fade_out = frames_to_seconds(clip.fade_out, spf);
  const models::CropRect& k = clip.crop;
  if (k.x != 0.0f || k.y != 0.0f || k.w != 1.0f || k.h != 1.0f) {
    c.crop = std::vector<double>{static_cast<double>(k.x), static_cast<double>(k.y),
                                 static_cast<double>(1.0f - k.x - k.w), static_cast<double>(1.0f - k.y - k.h)};
  }
  c.flip_h = clip.flip_h;
  c.flip_v = clip.flip_v;
  for (const models::EffectInstance& e : clip.effects) {
    EffectContext ec{e.effect_id, {}};
    if (auto def = models::effect_instance_def(e)) {
      for (const auto& p : (*def)->params) {
        if (auto v = models::effect_instance_param_at(e, p.name, 0.0)) {
          ec.params[std::string(p.name)] = static_cast<double>(*v);
        }
      }
    }
    c.effects.push_back(std::move(ec));
  }
  if (const models::Transition* t = models::track_transition_after_clip(track, clip.id)) {
    c.transition = t->transition_id;
  }
  if (clip.mask) c.mask = name_of(kMaskKinds, static_cast<std::uint8_t>(clip.mask->kind));
  if (clip.filter) c.filter = clip.filter->id;
  if (clip.animation_in) c.animation_in = clip.animation_in->id;
  if (clip.animation_out) c.animation_out = clip.animation_out->id;
  if (clip.animation_combo) c.animation_combo = clip.animation_combo->id;
  if (clip.audio_role) c.audio_role = name_of(kAudioRoles, static_cast<std::uint8_t>(*clip.audio_role));
  return c;
}

}  // namespace

std::string media_display_name(const std::filesystem::path& path) {
  const std::filesystem::path name = path.filename();
  const std::string s = name.string();
  if (s.empty() || s == "..") return core::utf8_lossy(path.string());
  return core::utf8_lossy(s);
}

ProjectContext project_context_snapshot(const models::Project& project) {
  const models::Timeline& tl = project.timeline;
  const double spf = seconds_per_frame(tl.frame_rate);
  ProjectContext p;
  p.name = project.name;
  p.frame_rate_fps = fps(tl.frame_rate);
  std::int64_t end = 0;
  for (const models::TrackId id : tl.order) {
    const auto it = tl.tracks.find(id);
    if (it == tl.tracks.end()) continue;
    const models::Track& track = it->second;
    TrackContext t;
    t.id = track.id.value;
    t.kind = name_of(kTrackKinds, static_cast<std::uint8_t>(track.kind));
    t.name = track.name;
    t.enabled = track.enabled;
    t.muted = track.muted;
    t.locked = track.locked;
    t.main = track.main;
    for (const models::Clip* clip : models::track_clips_sorted(track)) {
      t.clips.push_back(clip_context(*clip, track, project, spf));
    }
    end = std::max(end, models::track_end_tick(track));
    p.tracks.push_back(std::move(t));
  }
  p.duration_seconds = frames_to_seconds(end, spf);
  for (const models::Marker& m : tl.markers) {
    p.markers.push_back(MarkerContext{m.id.value, frames_to_seconds(m.tick.value, spf), m.tick.value,
                                      m.name, name_of(kMarkerColors, static_cast<std::uint8_t>(m.color))});
  }
  if (!models::canvas_is_default(tl.canvas)) {
    CanvasContext canvas;
    canvas.aspect = name_of(kAspects, static_cast<std::uint8_t>(tl.canvas.aspect));
    canvas.background[0] = tl.canvas.background.r;
    canvas.background[1] = tl.canvas.background.g;
    canvas.background[2] = tl.canvas.background.b;
    p.canvas = canvas;
  }
  for (const auto& [id, media] : models::project_media_iter(project)) {
    p.media.push_back(MediaContext{id.value, media_display_name(media.path),
                                   frames_to_seconds(media.duration.value, seconds_per_frame(media.frame_rate)),
                                   media.width, media.height, fps(media.frame_rate), media.has_audio});
  }
  std::sort(p.media.begin(), p.media.end(),
            [](const MediaContext& a, const MediaContext& b) { return a.id < b.id; });
  return p;
}

}  // namespace velmora::ai
