// 3D LUT lookup on straight colour, mixed by intensity, premultiplied again.
#version 450
layout(set = 0, binding = 0) uniform texture2D src_tex;
layout(set = 0, binding = 1) uniform sampler samp;
layout(set = 0, binding = 2) uniform texture3D lut_tex;
layout(set = 0, binding = 3) uniform sampler lut_samp;
layout(set = 0, binding = 4, std140) uniform LutUniforms {
  vec4 params0;
  vec4 domain_lo;
  vec4 domain_scale;
} u;
layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 out_color;
void main() {
  vec4 s = texture(sampler2D(src_tex, samp), v_uv);
  if (s.a <= 0.0) {
    out_color = s;
    return;
  }
  vec3 straight = clamp(s.rgb / s.a, vec3(0.0), vec3(1.0));
  vec3 unit = clamp((straight - u.domain_lo.rgb) * u.domain_scale.rgb, vec3(0.0), vec3(1.0));
  float n = u.params0.y;
  vec3 coord = (unit * (n - 1.0) + vec3(0.5)) / n;
  vec3 graded = textureLod(sampler3D(lut_tex, lut_samp), coord, 0.0).rgb;
  vec3 mixed = straight + (graded - straight) * u.params0.x;
  out_color = vec4(mixed * s.a, s.a);
}
