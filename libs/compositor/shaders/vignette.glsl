// Radial darkening towards the corners; alpha is kept.
#version 450
#extension GL_GOOGLE_include_directive : require
#include "effect_common.inc"
void main() {
  vec4 s = texture(sampler2D(src_tex, samp), v_uv);
  float amount = clamp(u.params.x, 0.0, 1.0);
  float dist = length(v_uv - vec2(0.5)) * 1.41421356;
  float factor = 1.0 - amount * smoothstep(0.35, 1.0, dist);
  out_color = vec4(s.rgb * factor, s.a);
}
