#pragma once
// Projects for the file format tests: a minimal one and one holding every kind of record.

#include "velmora/models/project.hpp"
#include "velmora/models/timeline.hpp"

namespace velmora::models::testing {

inline core::Rational fps30() { return core::Rational{30, 1}; }
inline core::TimeRange ticks(std::int64_t start, std::int64_t duration) {
  return core::TimeRange{core::RationalTime{start, fps30()}, core::RationalTime{duration, fps30()}};
}

inline Project minimal_project() {
  Project p;
  p.schema = ProjectSchema{2, "velmora.project", {}};
  p.id = ProjectId{1};
  p.name = "Minimal";
  p.timeline = timeline_new(30, 1);
  return p;
}

inline Clip media_clip(std::uint64_t id, MediaId media, std::int64_t start, std::int64_t duration) {
  Clip c;
  c.id = ClipId{id};
  c.content = ClipSource::Media{media, ticks(0, duration)};
  c.timeline = ticks(start, duration);
  return c;
}

inline Clip generated_clip(std::uint64_t id, Generator g, std::int64_t start, std::int64_t duration) {
  Clip c;
  c.id = ClipId{id};
  c.content = std::move(g);
  c.timeline = ticks(start, duration);
  return c;
}

inline Track track(std::uint64_t id, TrackKind kind, const char* name) {
  Track t;
  t.id = TrackId{id};
  t.kind = kind;
  t.name = name;
  return t;
}

inline void put(Timeline& tl, Track& t, Clip c) {
  tl.clip_index[c.id] = t.id;
  t.clips[c.id] = std::move(c);
}

// Every record kind and every optional member in a non-default state somewhere.
inline Project rich_project() {
  Project p;
  p.schema = ProjectSchema{2, "velmora.project", {"x-cloud", "x-\"quoted\""}};
  p.id = ProjectId{7};
  p.name = "Rich \u00e9t\u00e9 \"project\"\n";
  p.metadata = ProjectMetadata{"A description", "Ada", "Keep cuts short."};

  MediaSource video{MediaId{10}, "media/intro clip.mp4", 1920, 1080, core::Rational{30000, 1001},
                    core::RationalTime{900, core::Rational{30000, 1001}}, true, false};
  MediaSource still{MediaId{2}, "/abs/photo.png", 800, 600, core::Rational{1, 1}, core::RationalTime{1, core::Rational{1, 1}},
                    false, true};
  MediaSource sound{MediaId{3}, "music.wav", 0, 0, core::Rational{30, 1}, core::RationalTime{3000, fps30()}, true, false};
  for (MediaSource m : {video, still, sound}) p.media[m.id] = m;

  Timeline& tl = p.timeline;
  tl = timeline_new(30, 1);
  tl.canvas = CanvasSettings{CanvasAspect::R9x16, Rgb{10, 20, 30}};
  tl.markers = {Marker{MarkerId{4}, core::RationalTime{15, fps30()}, "Beat", MarkerColor::Orange},
                Marker{MarkerId{5}, core::RationalTime{45, fps30()}, "", MarkerColor::Green}};

  Track v = track(1, TrackKind::Video, "Main");
  v.main = true;
  v.duck_source = true;
  Clip a = media_clip(21, MediaId{10}, 0, 60);
  a.link = LinkId{3};
  a.transform.position = Param<Vec2>::keyframed({Keyframe<Vec2>{0, Vec2{0.0f, 0.1f}, Easing::ease_in()},
                                                 Keyframe<Vec2>{30, Vec2{-0.25f, 1e-7f}, Easing::bezier(0.1f, 0.2f, 0.3f, 1.5f)},
                                                 Keyframe<Vec2>{59, Vec2{1e13f, 0.000001f}, Easing::linear()}});
  a.transform.anchor_point = Param<Vec2>::constant(Vec2{0.25f, 0.75f});
  a.transform.scale = Param<float>::constant(1.5f);
  a.transform.rotation = Param<float>::keyframed({Keyframe<float>{0, 0.0f, Easing::ease_out()},
                                                  Keyframe<float>{10, 90.0f, Easing::ease_in_out()}});
  a.transform.opacity = Param<float>::constant(0.1f);
  a.speed = core::Rational{3, 2};
  a.speed_curve = Param<float>::keyframed({Keyframe<float>{0, 1.0f, {}}, Keyframe<float>{1000, 2.0f, {}}});
  a.preserve_pitch = false;
  a.volume = Param<float>::constant(0.5f);
  a.fade_in = 5;
  a.fade_out = 7;
  a.denoise = true;
  a.crop = CropRect{0.1f, 0.2f, 0.5f, 0.6f};
  a.flip_h = true;
  a.flip_v = true;
  EffectInstance blur;
  blur.effect_id = "gaussian_blur";
  blur.params["amount"] = Param<float>::constant(3.0f);
  blur.params["Amount"] = Param<float>::keyframed({Keyframe<float>{2, 1.0f, {}}});
  EffectInstance vignette;
  vignette.effect_id = "vignette";
  a.effects = {blur, vignette};
  a.beats = {90, 30, 30};
  a.mask = Mask{MaskKind::Heart, 0.25f, true};
  a.chroma_key = ChromaKey{Rgb{0, 255, 0}, 0.4f, 0.2f};
  a.stabilize = StabilizeLevel::MaxSmooth;
  a.filter = Filter{"warm", 0.5f};
  a.lut = Lut{"/luts/film.cube", 0.8f};
  a.adjust = ColorAdjustments{0.1f, -0.2f, 0.0f, 0.3f, -0.0f};
  a.animation_in = AnimationRef{"fade_in"};
  a.animation_out = AnimationRef{"slide_up"};
  a.animation_combo = AnimationRef{"pulse"};
  a.replaceable = Replaceable{2, SlotMedia::VideoOnly, "Intro"};
  put(tl, v, a);
  Clip b = media_clip(22, MediaId{2}, 60, 30);
  b.freeze_frame = true;
  b.reversed = true;
  b.speed = core::Rational{2, 2};
  b.replaceable = Replaceable{0, SlotMedia::Any, std::nullopt};
  put(tl, v, b);
  v.transitions = {Transition{ClipId{21}, ClipId{22}, "crossfade", 10}};

  Track au = track(2, TrackKind::Audio, "Music");
  au.muted = true;
  au.locked = true;
  Clip m = media_clip(23, MediaId{3}, 0, 90);
  m.audio_role = AudioRole::Voiceover;
  m.link = LinkId{3};
  put(tl, au, m);

  Track tx = track(3, TrackKind::Text, "Titles");
  tx.enabled = false;
  tx.pinned = true;
  TextStyle style;
  style.font = "DejaVu Sans";
  style.size = 48.0f;
  style.bold = true;
  style.italic = true;
  style.underline = true;
  style.case_ = TextCase::Title;
  style.fill = Rgba{255, 0, 0, 128};
  style.letter_spacing = 1.25f;
  style.line_spacing = 0.9f;
  style.align_h = TextAlignH::Left;
  style.align_v = TextAlignV::Bottom;
  style.wrap = false;
  style.stroke = TextStroke{Rgba{0, 0, 0, 255}, 2.0f};
  style.background = TextBackground{Rgba{1, 2, 3, 4}, 8.0f};
  style.shadow = TextShadow{Rgba{5, 6, 7, 8}, 4.0f, 2.0f};
  style.effect_preset = "neon";
  Clip t = generated_clip(24, Generator::Text{"Hello\tworld \u2603", style}, 0, 45);
  t.text_editable = true;
  put(tl, tx, t);
  put(tl, tx, generated_clip(25, Generator::Text{"Plain", TextStyle{}}, 45, 30));

  Track st = track(4, TrackKind::Sticker, "Stickers");
  put(tl, st, generated_clip(30, Generator::SolidColor{Rgba{1, 2, 3, 255}}, 0, 10));
  Generator::Shape star;
  star.shape = Shape::Star{5, Param<float>::keyframed({Keyframe<float>{0, 0.4f, {}}})};
  star.rgba = Param<Rgba>::keyframed({Keyframe<Rgba>{0, Rgba{255, 255, 0, 255}, Easing::ease_in()}});
  star.width = Param<float>::constant(100.0f);
  star.height = Param<float>::constant(200.0f);
  star.corner_radius = Param<float>::constant(4.0f);
  star.stroke = ShapeStroke{Param<Rgba>::constant(Rgba{0, 0, 0, 255}), Param<float>::constant(3.0f)};
  put(tl, st, generated_clip(31, star, 10, 10));
  Generator::Shape polygon;
  polygon.shape = Shape::Polygon{6};
  put(tl, st, generated_clip(32, polygon, 20, 10));
  Generator::Shape path;
  path.shape = Shape::Path{ShapePath{{ShapePathPoint{Vec2{0, 0}, Vec2{0.1f, 0.2f}, Vec2{0.3f, 0.4f}},
                                      ShapePathPoint{Vec2{1, 1}, Vec2{1, 1}, Vec2{1, 1}}},
                                     true}};
  put(tl, st, generated_clip(33, path, 30, 10));
  Generator::Shape heart;
  heart.shape = Shape::Heart{};
  put(tl, st, generated_clip(34, heart, 40, 10));
  put(tl, st, generated_clip(35, Generator::Sticker{"heart"}, 50, 10));
  put(tl, st, generated_clip(36, Generator::Sticker{""}, 60, 10));
  put(tl, st, generated_clip(37, Generator::Lottie{"anim/spin.json", 512, 256}, 70, 10));

  Track fx = track(5, TrackKind::Effect, "Effects");
  put(tl, fx, generated_clip(40, Generator::Effect{}, 0, 10));
  Track fl = track(6, TrackKind::Filter, "Filters");
  put(tl, fl, generated_clip(41, Generator::Filter{}, 0, 10));
  Track adj = track(7, TrackKind::Adjustment, "Adjust");
  put(tl, adj, generated_clip(42, Generator::Adjustment{}, 0, 10));
  Track empty = track(12, TrackKind::Video, "Empty");

  for (Track* tr : {&v, &au, &tx, &st, &fx, &fl, &adj, &empty}) tl.tracks[tr->id] = *tr;
  tl.order = {TrackId{2}, TrackId{1}, TrackId{4}, TrackId{5}, TrackId{6}, TrackId{7}, TrackId{12}, TrackId{3}};
  return p;
}

}  // namespace velmora::models::testing

namespace velmora::models::testing {

// The rich project as reading gives it back: a speed of 2/2 is written as the default 1/1.
inline Project rich_project_as_read() {
  Project p = rich_project();
  p.timeline.tracks.at(TrackId{1}).clips.at(ClipId{22}).speed = core::Rational{1, 1};
  return p;
}

}  // namespace velmora::models::testing
