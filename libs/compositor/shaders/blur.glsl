// One direction of the separable box blur: the plain average of 2n + 1 taps, n <= 16.
#version 450
#extension GL_GOOGLE_include_directive : require
#include "effect_common.inc"
void main() {
  vec4 s = texture(sampler2D(src_tex, samp), v_uv);
  float r = max(u.params.x, 0.0);
  if (!(r > 0.0)) {
    out_color = s;
    return;
  }
  int n = int(min(floor(r), 16.0));
#ifdef BLUR_H
  vec2 step_uv = vec2(u.texel_size.x, 0.0);
#else
  vec2 step_uv = vec2(0.0, u.texel_size.y);
#endif
  vec4 acc = vec4(0.0);
  for (int i = -n; i <= n; i++) {
    acc += texture(sampler2D(src_tex, samp), v_uv + float(i) * step_uv);
  }
  out_color = acc / float(2 * n + 1);
}
