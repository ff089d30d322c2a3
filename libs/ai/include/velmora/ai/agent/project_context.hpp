#pragma once
// What the model is told about the project: a lossy, compact description made of two records.
//
//   ProjectContext  a snapshot of the sandbox project (tracks and clips, markers, canvas, media
//                   pool, frame rate, duration), taken anew whenever it is asked for
//   EditorContext   the user's selection, playhead and in/out marks when the prompt was sent
//
// The state document is {"editor": ..., "project": ...}, written as compact JSON with every
// object's keys in ascending byte order; optional fields are left out, never written as null;
// f32 values are widened before they are written; non-finite numbers are written as null.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "velmora/core/json.hpp"

namespace velmora::ai {

struct EditorContext {
  std::vector<std::uint64_t> selected_clips;
  double playhead_seconds = 0.0;
  std::optional<double> in_point_seconds;
  std::optional<double> out_point_seconds;
};

struct CanvasContext {
  std::string aspect;  // "auto", "16:9", "9:16", "1:1", "4:5", "21:9"
  std::uint8_t background[3] = {0, 0, 0};
};

struct MarkerContext {
  std::uint64_t id = 0;
  double at_seconds = 0.0;
  std::int64_t at_frames = 0;
  std::string name;   // left out when empty
  std::string color;  // "teal", "blue", ...
};

struct EffectContext {
  std::string effect;
  std::map<std::string, double> params;  // by name; left out when empty
};

// A clip's content: one of five variants, written beside the clip's own keys.
struct ClipContent {
  enum class Kind : std::uint8_t { Media, Text, Solid, Shape, Other };
  Kind kind = Kind::Other;
  // Media
  std::uint64_t media = 0;
  std::string file;
  double source_start_seconds = 0.0;
  double source_duration_seconds = 0.0;
  // Text
  std::string text;
  // Solid and Shape
  std::uint8_t rgba[4] = {0, 0, 0, 0};
  // Shape
  std::string shape;
  double width = 0.0;
  double height = 0.0;
  // Other: "sticker", "sticker:<id>", "lottie:<stem>", "effect", "filter", "adjustment"
  std::string other_kind;
};

struct ClipContext {
  std::uint64_t id = 0;
  double start_seconds = 0.0;
  double duration_seconds = 0.0;
  std::int64_t start_frames = 0;
  std::int64_t duration_frames = 0;
  ClipContent content;
  std::optional<std::uint64_t> link;
  std::optional<double> speed;
  bool reversed = false;             // written only when true
  bool speed_ramp = false;           // written only when true
  bool pitch_follows_speed = false;  // written only when true
  std::optional<double> volume;
  std::optional<double> fade_in;
  std::optional<double> fade_out;
  std::optional<std::vector<double>> crop;  // [left, top, right, bottom]
  bool flip_h = false;                      // written only when true
  bool flip_v = false;                      // written only when true
  std::vector<EffectContext> effects;       // left out when empty
  std::optional<std::string> transition;
  std::optional<std::string> mask;
  std::optional<std::string> filter;
  std::optional<std::string> animation_in;
  std::optional<std::string> animation_out;
  std::optional<std::string> animation_combo;
  std::optional<std::string> audio_role;
};

struct TrackContext {
  std::uint64_t id = 0;
  std::string kind;  // "video", "audio", "text", "sticker", "effect", "filter", "adjustment"
  std::string name;
  bool enabled = true;
  bool muted = false;
  bool locked = false;
  bool main = false;  // written only when true
  std::vector<ClipContext> clips;
};

struct MediaContext {
  std::uint64_t id = 0;
  std::string file;
  double duration_seconds = 0.0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  double fps = 0.0;
  bool has_audio = false;
};

struct ProjectContext {
  std::string name;
  double frame_rate_fps = 0.0;
  double duration_seconds = 0.0;
  std::vector<TrackContext> tracks;
  std::vector<MarkerContext> markers;  // left out when empty
  std::optional<CanvasContext> canvas;
  std::vector<MediaContext> media;  // ascending by id
};

core::Json editor_context_json(const EditorContext& editor);
core::Json project_context_json(const ProjectContext& project);
// {"editor": ..., "project": ...}
core::Json project_state_document(const ProjectContext& project, const EditorContext& editor);

}  // namespace velmora::ai
