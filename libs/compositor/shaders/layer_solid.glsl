// A solid colour quad; output is straight alpha.
#version 450
#extension GL_GOOGLE_include_directive : require
#include "grade.inc"
#include "quad.inc"

layout(set = 0, binding = 0, std140) uniform Solid {
  vec4 color;
  vec4 linear;
  vec4 trans_opacity;
  vec4 grade_adj0;
  vec4 grade_adj1;
} s;

#ifdef STAGE_vert
void main() {
  gl_Position = place_corner(unit_quad_corner(gl_VertexIndex), s.linear, s.trans_opacity);
}
#else
layout(location = 0) out vec4 out_color;
void main() {
  out_color = vec4(apply_color_grade(s.color.rgb, s.grade_adj0, s.grade_adj1),
                   s.color.a * s.trans_opacity.z);
}
#endif
