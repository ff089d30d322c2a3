// The canvas-wide grade: the layer grade, always on, applied to the stored (premultiplied)
// colour; alpha passes through.
#version 450
#extension GL_GOOGLE_include_directive : require
#include "grade.inc"
layout(set = 0, binding = 0) uniform texture2D src_tex;
layout(set = 0, binding = 1) uniform sampler samp;
layout(set = 0, binding = 2, std140) uniform GradeUniforms {
  vec4 grade0;
  vec4 grade1;
} u;
layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 out_color;
void main() {
  vec4 s = texture(sampler2D(src_tex, samp), v_uv);
  vec4 adj0 = vec4(u.grade0.y, u.grade0.z, u.grade0.w, 1.0);
  vec4 adj1 = vec4(u.grade0.x, u.grade1.x, u.grade1.y, 0.0);
  out_color = vec4(clamp(apply_color_grade(s.rgb, adj0, adj1), vec3(0.0), vec3(1.0)), s.a);
}
