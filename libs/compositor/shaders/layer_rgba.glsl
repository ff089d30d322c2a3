// A premultiplied RGBA bitmap drawn as a placed quad; output is premultiplied. With LAYER_FX it
// also applies the chroma key and the mask.
#version 450
#extension GL_GOOGLE_include_directive : require
#include "grade.inc"
#ifdef LAYER_FX
#include "mask.inc"
#endif

layout(set = 0, binding = 2, std140) uniform Placement {
  vec4 linear;
  vec4 trans_opacity;
  vec4 uv_rect;
  vec4 grade_adj0;
  vec4 grade_adj1;
} p;

#define LAYER_FX_BINDING 3
#include "layer_textured.inc"

#ifndef STAGE_vert
layout(set = 0, binding = 0) uniform texture2D tex;
layout(set = 0, binding = 1) uniform sampler samp;

void main() {
  vec4 s = texture(sampler2D(tex, samp), v_uv);
  float opacity = p.trans_opacity.z;
#ifdef LAYER_FX
  if (fx.chroma.w > 0.5) {
    vec3 straight = s.a > 0.0001 ? s.rgb / s.a : vec3(0.0);
    s = s * chroma_alpha(straight, fx.chroma.rgb, fx.chroma_params.x, fx.chroma_params.y);
  }
  if (s.a > 0.0) {
    s = vec4(apply_color_grade(s.rgb / s.a, p.grade_adj0, p.grade_adj1) * s.a, s.a);
  }
  if (fx.mask.w > 0.5) {
    s = s * mask_alpha(v_local, fx.half_size.xy, int(roundEven(fx.mask.x)), fx.mask.y, fx.mask.z);
  }
  out_color = s * opacity;
#else
  float a = s.a * opacity;
  if (a <= 0.0) {
    out_color = vec4(0.0);
    return;
  }
  vec3 straight = s.a > 0.0 ? s.rgb / s.a : s.rgb;
  vec3 graded = apply_color_grade(straight, p.grade_adj0, p.grade_adj1);
  out_color = vec4(graded * a, a);
#endif
}
#endif
