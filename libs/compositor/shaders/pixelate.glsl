// Every pixel takes the sample at the centre of its square cell.
#version 450
#extension GL_GOOGLE_include_directive : require
#include "effect_common.inc"
void main() {
  float cell = max(u.params.x, 1.0);
  vec2 size = vec2(1.0 / u.texel_size.x, 1.0 / u.texel_size.y);
  vec2 p = floor(v_uv * size / cell) * cell + vec2(cell / 2.0);
  out_color = texture(sampler2D(src_tex, samp), p / size);
}
