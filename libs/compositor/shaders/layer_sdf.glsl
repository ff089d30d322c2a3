// A preset vector shape drawn from its signed distance, with an optional stroke centred on the
// outline. The quad maps 1:1 to canvas pixels, so the anti-alias ramp is one pixel wide.
#version 450
#extension GL_GOOGLE_include_directive : require
#include "grade.inc"
#include "sdf.inc"
#include "quad.inc"

layout(set = 0, binding = 0, std140) uniform Sdf {
  vec4 fill;
  vec4 stroke_color;
  vec4 linear;
  vec4 trans_opacity;
  vec4 geo;
  vec4 star;
  vec4 grade_adj0;
  vec4 grade_adj1;
} s;

#ifdef STAGE_vert
layout(location = 0) out vec2 v_local;
void main() {
  vec2 c = unit_quad_corner(gl_VertexIndex);
  gl_Position = place_corner(c, s.linear, s.trans_opacity);
  v_local = c * 2.0 * s.star.zw;
}
#else
layout(location = 0) in vec2 v_local;
layout(location = 0) out vec4 out_color;

const float AA = 1.0;

float shape_coverage(float x) {
  return clamp(0.5 - x / (2.0 * AA), 0.0, 1.0);
}

void main() {
  vec2 half_size = s.geo.xy;
  int kind = int(roundEven(s.geo.z));
  float radius = clamp(s.geo.w, 0.0, min(half_size.x, half_size.y));
  float d;
  if (kind == 0) {
    d = sd_round_box(v_local, half_size, radius);
  } else if (kind == 1) {
    d = sd_ellipse(v_local, half_size);
  } else if (kind == 2) {
    d = sd_star(v_local, half_size, s.star.x, s.star.y, radius);
  } else if (kind == 3) {
    d = sd_capsule(v_local, half_size);
  } else if (kind == 4) {
    d = sd_arrow(v_local, half_size);
  } else {
    d = sd_heart(v_local, half_size);
  }
  float stroke_width = s.trans_opacity.w;
  float fill = shape_coverage(d) * s.fill.a;
  float stroke = stroke_width > 0.0 ? shape_coverage(abs(d) - stroke_width / 2.0) * s.stroke_color.a : 0.0;
  float a = stroke + fill * (1.0 - stroke);
  if (a <= 0.0) {
    out_color = vec4(0.0);
    return;
  }
  vec3 rgb = (s.stroke_color.rgb * stroke + s.fill.rgb * fill * (1.0 - stroke)) / a;
  out_color = vec4(apply_color_grade(rgb, s.grade_adj0, s.grade_adj1), a * s.trans_opacity.z);
}
#endif
