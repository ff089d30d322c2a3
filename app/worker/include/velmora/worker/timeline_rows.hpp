#pragma once
// The rows of the timeline view model: plain values the UI turns into its list models. Numbers the
// UI takes as 32-bit integers are saturated into that range; colours are RGBA bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::worker {

struct RowColor {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const RowColor&, const RowColor&) = default;
};
// A colour whose alpha the inspector shows as a fraction (text background and shadow).
struct RowColorF {
  std::uint8_t r = 0, g = 0, b = 0;
  float alpha = 1.0f;
  friend bool operator==(const RowColorF&, const RowColorF&) = default;
};

struct KeyframeRow {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Bézier control points; 0 for other easings
  std::int32_t easing = 0;               // EasingKind index
  std::int32_t tick = 0;                 // on the timeline (clip start added); speed points keep theirs
  float x = 0, y = 0;                    // y = 0 for scalars
  friend bool operator==(const KeyframeRow&, const KeyframeRow&) = default;
};

struct EffectParamRow {
  std::string name, label;
  float value = 0, min = 0, max = 0, default_value = 0;
  friend bool operator==(const EffectParamRow&, const EffectParamRow&) = default;
};
struct EffectRow {
  std::string id, name;
  std::vector<EffectParamRow> params;
  friend bool operator==(const EffectRow&, const EffectRow&) = default;
};

struct TransitionRow {
  std::string label, from_clip, transition_id;
  std::int32_t cut_tick = 0;  // where the outgoing clip ends
  std::int32_t duration = 0;
  friend bool operator==(const TransitionRow&, const TransitionRow&) = default;
};

struct ClipText {
  std::string content, font;
  float size = 90;
  bool bold = false, italic = false, underline = false, wrap = true;
  std::int32_t case_index = 0, align_h = 1, align_v = 1;
  RowColor fill{255, 255, 255, 255};
  float letter_spacing = 0, line_spacing = 1.2f;
  bool stroke = false;
  RowColor stroke_color{0, 0, 0, 255};
  float stroke_width = 6;
  bool background = false;
  RowColorF background_color{0, 0, 0, 1.0f};
  float background_radius = 0;
  bool shadow = false;
  RowColorF shadow_color{0, 0, 0, 230.0f / 255.0f};
  float shadow_blur = 0.15f, shadow_distance = 5;
  friend bool operator==(const ClipText&, const ClipText&) = default;
};

struct ClipRow {
  std::string id, link_id, label, kind, media_id;
  std::int32_t start = 0, rate_num = 0, rate_den = 1, duration = 0;
  RowColor color{0, 0, 0, 0};
  std::string duration_label, speed_label;
  float source_in_s = 0;
  std::uint32_t intrinsic_width = 0, intrinsic_height = 0;
  float shape_width = 0, shape_height = 0;
  std::int32_t trim_room_start = 0, trim_room_end = 0;
  bool has_audio = false;
  // Transform and look at clip tick 0.
  float position_x = 0, position_y = 0, anchor_x = 0.5f, anchor_y = 0.5f, scale = 1, rotation = 0, opacity = 1;
  float crop_x = 0, crop_y = 0, crop_w = 1, crop_h = 1;
  bool flip_h = false, flip_v = false;
  float brightness = 0, contrast = 0, saturation = 0, exposure = 0, temperature = 0;
  std::string filter_id, filter_label, lut_stem, lut_label;
  float filter_intensity = 0, lut_intensity = 0;
  std::string anim_in_id, anim_in_label, anim_out_id, anim_out_label, anim_combo_id, anim_combo_label;
  // Speed and audio.
  float speed = 1, average_speed = 1;
  bool has_speed_curve = false, reversed = false, preserve_pitch = true, denoise = false;
  float volume = 1;
  bool volume_keyframed = false;
  float fade_in_s = 0, fade_out_s = 0;
  std::string volume_path;
  ClipText text;
  std::vector<bool> capabilities;  // the twelve capability flags, in their order
  std::vector<KeyframeRow> position_keys, anchor_keys, scale_keys, rotation_keys, opacity_keys, volume_keys,
      speed_points;
  std::vector<float> speed_samples;  // 49 samples of the ramp; empty without one
  std::vector<std::int32_t> beats;
  std::vector<EffectRow> effects;
  friend bool operator==(const ClipRow&, const ClipRow&) = default;
};

struct TrackRow {
  std::vector<ClipRow> clips;  // by start, then id
  std::vector<TransitionRow> transitions;
  std::string id, name;
  std::int32_t kind = 0;
  RowColor color;
  bool enabled = true, muted = false, locked = false, pinned = false, main = false, duck_source = false;
  friend bool operator==(const TrackRow&, const TrackRow&) = default;
};

struct MarkerRow {
  std::string color_name;
  RowColor color;
  std::string id, name;
  std::int32_t tick = 0;
  friend bool operator==(const MarkerRow&, const MarkerRow&) = default;
};

// The thumbnail image is the UI's own (its cache is on the UI thread); the row names the media.
struct MediaRow {
  std::string id, label, path, duration_label;
  std::int32_t duration_ticks = 0;
  std::uint32_t width = 0, height = 0;
  bool has_audio = false, audio_only = false, still_image = false, missing = false;
  std::int32_t usage = 0;
  friend bool operator==(const MediaRow&, const MediaRow&) = default;
};

}  // namespace velmora::worker
