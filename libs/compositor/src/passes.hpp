#pragma once
// Full-canvas passes over the offscreen textures: effects, transitions, LUT, canvas grade and
// the blits onto and off the canvas. Each pass reads one or two textures and renders one quad
// into another; none ever samples the texture it writes.

#include <span>
#include <string_view>

#include "frame.hpp"
#include "velmora/compositor/effects.hpp"
#include "velmora/compositor/layer.hpp"

namespace velmora::compositor::detail {

Image& offscreen_texture(FrameRecorder& rec, Offscreen which);
void effect_pass(FrameRecorder& rec, EffectShader shader, Image& input, Image& output, float value);
Offscreen run_effect_chain(FrameRecorder& rec, std::span<const EffectRef> effects, Offscreen input);
void transition_pass(FrameRecorder& rec, Image& outgoing, Image& incoming, Image& output, std::string_view id,
                     float progress);
void lut_pass(FrameRecorder& rec, Image& input, Image& output, const LutTexture& lut, float intensity);
void canvas_grade_pass(FrameRecorder& rec, Image& input, Image& output, const ClipGrade& grade);
void blit_pass(FrameRecorder& rec, Image& source, Image& target);
void blit_replace_pass(FrameRecorder& rec, Image& source, Image& target);

}  // namespace velmora::compositor::detail
