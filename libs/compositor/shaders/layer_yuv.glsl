// A decoded Y'CbCr frame drawn as a placed quad. With LAYER_FX it also applies the chroma key
// and the mask. With YUV_PLAIN it is the common case only, an NV12 frame without a grade: a
// software device runs both sides of a branch, so the general program pays for the planar
// chroma and the grade even when a frame needs neither. Output is straight alpha (the
// pipeline's blending multiplies by alpha).
#version 450
#extension GL_GOOGLE_include_directive : require
#include "grade.inc"
#ifdef LAYER_FX
#include "mask.inc"
#endif

layout(set = 0, binding = 4, std140) uniform Placement {
  vec4 linear;
  vec4 trans_opacity;
  vec4 uv_rect;
  vec4 coeffs;
  vec4 grade_adj0;
  vec4 grade_adj1;
} p;

#define LAYER_FX_BINDING 5
#include "layer_textured.inc"

#ifndef STAGE_vert
layout(set = 0, binding = 0) uniform texture2D y_tex;
layout(set = 0, binding = 1) uniform texture2D u_tex;
layout(set = 0, binding = 2) uniform texture2D v_tex;
layout(set = 0, binding = 3) uniform sampler samp;

vec3 yuv_to_rgb(float y_in, float cb_in, float cr_in, float kr, float kb, float full_range) {
  float y;
  float cb;
  float cr;
  if (full_range > 0.5) {
    y = y_in;
    cb = cb_in - 128.0 / 255.0;
    cr = cr_in - 128.0 / 255.0;
  } else {
    y = (y_in - 16.0 / 255.0) * (255.0 / 219.0);
    cb = (cb_in - 128.0 / 255.0) * (255.0 / 224.0);
    cr = (cr_in - 128.0 / 255.0) * (255.0 / 224.0);
  }
  float kg = 1.0 - kr - kb;
  float r = y + 2.0 * (1.0 - kr) * cr;
  float b = y + 2.0 * (1.0 - kb) * cb;
  float g = y - (2.0 * (1.0 - kr) * kr / kg) * cr - (2.0 * (1.0 - kb) * kb / kg) * cb;
  return clamp(vec3(r, g, b), vec3(0.0), vec3(1.0));
}

void main() {
  float y = texture(sampler2D(y_tex, samp), v_uv).r;
  float cb;
  float cr;
#ifdef YUV_PLAIN
  vec2 uv = texture(sampler2D(u_tex, samp), v_uv).rg;
  cb = uv.x;
  cr = uv.y;
#else
  if (p.coeffs.w > 0.5) {
    vec2 uv = texture(sampler2D(u_tex, samp), v_uv).rg;
    cb = uv.x;
    cr = uv.y;
  } else {
    cb = texture(sampler2D(u_tex, samp), v_uv).r;
    cr = texture(sampler2D(v_tex, samp), v_uv).r;
  }
#endif
  vec3 rgb = yuv_to_rgb(y, cb, cr, p.coeffs.x, p.coeffs.y, p.coeffs.z);
  float alpha = p.trans_opacity.z;
#ifdef LAYER_FX
  if (fx.chroma.w > 0.5) {
    alpha *= chroma_alpha(rgb, fx.chroma.rgb, fx.chroma_params.x, fx.chroma_params.y);
  }
#endif
#ifndef YUV_PLAIN
  rgb = apply_color_grade(rgb, p.grade_adj0, p.grade_adj1);
#endif
#ifdef LAYER_FX
  if (fx.mask.w > 0.5) {
    alpha *= mask_alpha(v_local, fx.half_size.xy, int(roundEven(fx.mask.x)), fx.mask.y, fx.mask.z);
  }
#endif
  out_color = vec4(rgb, alpha);
}
#endif
