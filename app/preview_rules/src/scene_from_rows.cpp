#include "velmora/preview/scene_from_rows.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

namespace velmora::preview {

namespace {

// Content kinds that draw a picture without media.
constexpr std::array<std::string_view, 5> kPictureKinds = {"text", "solid", "rect", "ellipse", "sticker"};

constexpr std::int32_t kAudioTrack = static_cast<std::int32_t>(models::TrackKind::Audio);

bool shows_picture(const worker::ClipRow& row) {
  return !row.media_id.empty() || std::find(kPictureKinds.begin(), kPictureKinds.end(), row.kind) != kPictureKinds.end();
}

std::int32_t side(std::uint32_t v) {
  return static_cast<std::int32_t>(std::min<std::uint32_t>(v, std::numeric_limits<std::int32_t>::max()));
}

models::Easing easing_of(const worker::KeyframeRow& k) {
  switch (k.easing) {
    case 1: return models::Easing::ease_in();
    case 2: return models::Easing::ease_out();
    case 3: return models::Easing::ease_in_out();
    case 4: return models::Easing::bezier(k.x1, k.y1, k.x2, k.y2);
    default: return models::Easing::linear();
  }
}

// A keyframe lane back as the model's parameter, its ticks clip-local; no rows: the constant.
template <class T, class Value>
models::Param<T> param_of(const std::vector<worker::KeyframeRow>& rows, std::int32_t start, T constant, Value value) {
  if (rows.empty()) return models::Param<T>::constant(constant);
  std::vector<models::Keyframe<T>> keys;
  keys.reserve(rows.size());
  for (const worker::KeyframeRow& k : rows) {
    keys.push_back(models::Keyframe<T>{std::int64_t{k.tick} - start, value(k), easing_of(k)});
  }
  return models::Param<T>::keyframed(std::move(keys));
}

models::AnimatedTransform transform_of(const worker::ClipRow& r) {
  const auto vec2 = [](const worker::KeyframeRow& k) { return models::Vec2{k.x, k.y}; };
  const auto scalar = [](const worker::KeyframeRow& k) { return k.x; };
  models::AnimatedTransform t;
  t.position = param_of(r.position_keys, r.start, models::Vec2{r.position_x, r.position_y}, vec2);
  t.anchor_point = param_of(r.anchor_keys, r.start, models::Vec2{r.anchor_x, r.anchor_y}, vec2);
  t.scale = param_of(r.scale_keys, r.start, r.scale, scalar);
  t.rotation = param_of(r.rotation_keys, r.start, r.rotation, scalar);
  t.opacity = param_of(r.opacity_keys, r.start, r.opacity, scalar);
  return t;
}

CanvasClip clip_of(const worker::ClipRow& r) {
  CanvasClip c;
  c.id = r.id;
  c.start = r.start;
  c.length = r.duration;
  c.visual = shows_picture(r);
  c.has_source = !r.media_id.empty();
  c.media_width = side(r.intrinsic_width);
  c.media_height = side(r.intrinsic_height);
  c.crop = models::CropRect{r.crop_x, r.crop_y, r.crop_w, r.crop_h};
  c.transform = transform_of(r);
  return c;
}

}  // namespace

CanvasScene canvas_scene_from_rows(const worker::TimelineSnapshot& rows) {
  CanvasScene scene;
  scene.canvas_width = rows.canvas_width;
  scene.canvas_height = rows.canvas_height;
  scene.lanes.reserve(rows.tracks.size());
  for (const worker::TrackRow& track : rows.tracks) {
    CanvasLane lane;
    lane.id = track.id;
    lane.audio = track.kind == kAudioTrack;
    lane.enabled = track.enabled;
    lane.locked = track.locked;
    lane.clips.reserve(track.clips.size());
    for (const worker::ClipRow& row : track.clips) lane.clips.push_back(clip_of(row));
    scene.lanes.push_back(std::move(lane));
  }
  return scene;
}

}  // namespace velmora::preview
