// A premultiplied RGBA bitmap drawn as a placed quad; output is premultiplied. With LAYER_FX it
// also applies the chroma key and the mask.
#version 450
#extension GL_GOOGLE_include_directive : require
#include "grade.inc"
#ifdef LAYER_FX
#include "mask.inc"
#endif
#include "quad.inc"

layout(set = 0, binding = 2, std140) uniform Placement {
  vec4 linear;
  vec4 trans_opacity;
  vec4 uv_rect;
  vec4 grade_adj0;
  vec4 grade_adj1;
} p;

#ifdef LAYER_FX
layout(set = 0, binding = 3, std140) uniform Effects {
  vec4 mask;
  vec4 chroma;
  vec4 chroma_params;
  vec4 half_size;
} fx;
#endif

#ifdef STAGE_vert
layout(location = 0) out vec2 v_uv;
layout(location = 1) out vec2 v_local;
void main() {
  vec2 c = unit_quad_corner(gl_VertexIndex);
  gl_Position = place_corner(c, p.linear, p.trans_opacity);
  v_uv = p.uv_rect.xy + (c + vec2(0.5)) * (p.uv_rect.zw - p.uv_rect.xy);
#ifdef LAYER_FX
  v_local = c * 2.0 * fx.half_size.xy;
#else
  v_local = vec2(0.0);
#endif
}
#else
layout(set = 0, binding = 0) uniform texture2D tex;
layout(set = 0, binding = 1) uniform sampler samp;
layout(location = 0) in vec2 v_uv;
layout(location = 1) in vec2 v_local;
layout(location = 0) out vec4 out_color;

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
