// Two-input transitions between the outgoing (a) and incoming (b) images.
#version 450
layout(set = 0, binding = 0) uniform texture2D out_tex;
layout(set = 0, binding = 1) uniform texture2D in_tex;
layout(set = 0, binding = 2) uniform sampler samp;
layout(set = 0, binding = 3, std140) uniform TransitionUniforms {
  vec4 texel_size;
  vec4 params;
} u;
layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 out_color;
void main() {
  float t = clamp(u.params.x, 0.0, 1.0);
  vec4 a = texture(sampler2D(out_tex, samp), v_uv);
  vec4 b = texture(sampler2D(in_tex, samp), v_uv);
#ifdef WIPE
  out_color = v_uv.x <= t ? b : a;
#else
  out_color = a + (b - a) * t;
#endif
}
