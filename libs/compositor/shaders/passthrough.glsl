// Identity copy; the blits use it with their own blending.
#version 450
layout(set = 0, binding = 0) uniform texture2D src_tex;
layout(set = 0, binding = 1) uniform sampler samp;
layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 out_color;
void main() {
  out_color = texture(sampler2D(src_tex, samp), v_uv);
}
