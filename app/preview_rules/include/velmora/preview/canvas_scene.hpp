#pragma once
// The timeline as the preview canvas reads it: the project canvas size and, lane by lane in
// display order (the top lane first, which is also the top-most picture), every clip with what
// its box on the canvas needs: its span, whether it shows a picture, its natural size, its crop
// and its animated transform. Built once per published timeline on the UI thread and only read
// afterwards, so the geometry of a pointer move converts nothing.
//
// A clip is active at the ticks [start, start + length); its transform at any other tick is the
// one at the nearest tick inside it.

#include <cstdint>
#include <string>
#include <vector>

#include "velmora/models/clip.hpp"
#include "velmora/models/clip_param.hpp"
#include "velmora/models/looks.hpp"

namespace velmora::preview {

struct CanvasClip {
  std::string id;  // decimal, as the UI keeps it
  std::int32_t start = 0;
  std::int32_t length = 0;
  bool visual = false;      // shows a picture: media, or text, solid, shape or sticker content
  bool has_source = false;  // shows media
  std::int32_t media_width = 0;  // the natural size; 0 when the clip carries none
  std::int32_t media_height = 0;
  models::CropRect crop;
  models::AnimatedTransform transform;  // keyframe ticks are clip-local

  // The end tick, saturated at the 32-bit limit.
  std::int32_t end() const noexcept;
  bool active_at(std::int32_t tick) const noexcept { return start <= tick && tick < end(); }
};

struct CanvasLane {
  std::string id;
  bool audio = false;
  bool enabled = true;
  bool locked = false;
  std::vector<CanvasClip> clips;  // by start
};

struct CanvasScene {
  float canvas_width = 0.0f;  // the project canvas in pixels
  float canvas_height = 0.0f;
  std::vector<CanvasLane> lanes;
};

// The transform at a timeline tick: the tick held inside the clip (its start before it, its last
// tick after it), then the animated transform at that clip-local tick.
models::TransformValues clip_transform_at(const CanvasClip& clip, std::int32_t tick) noexcept;

}  // namespace velmora::preview
