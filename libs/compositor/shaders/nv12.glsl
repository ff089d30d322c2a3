// The canvas converted to NV12 for the encoder: BT.709 (or BT.601) limited range, integer
// arithmetic on the canvas's 8-bit values exactly as the CPU conversion does it, so both give
// the same bytes. One invocation converts a 4 × 2 block: two words of luma (one per row) and
// one word of chroma (two U, V pairs), written straight into the host-visible readback buffer.
// Columns past the canvas's width (when it is not a multiple of 4) repeat its last column and
// land in the row's padding. With WITH_LUT the frame's last step, a canvas-wide 3D LUT, is
// applied to each pixel as it is read, exactly as the LUT pass would have stored it.
#version 450
layout(local_size_x = 8, local_size_y = 8) in;

layout(set = 0, binding = 0) uniform texture2D canvas;
layout(set = 0, binding = 1) uniform sampler samp;
layout(set = 0, binding = 2, std430) writeonly buffer Planes { uint words[]; } planes;

#ifdef WITH_LUT
layout(set = 0, binding = 3) uniform texture3D lut_tex;
layout(set = 0, binding = 4) uniform sampler lut_samp;
#endif

layout(push_constant) uniform Shape {
  uint width;
  uint height;
  uint stride_words;         // one row of either plane
  uint chroma_offset_words;  // where the chroma plane starts
  uint bt709;
  uint pad0, pad1, pad2;
  vec4 lut_params;    // intensity, table size
  vec4 domain_lo;
  vec4 domain_scale;
} shape;

ivec3 texel(int x, int y) {
  vec4 c = texelFetch(sampler2D(canvas, samp), ivec2(min(x, int(shape.width) - 1), y), 0);
#ifdef WITH_LUT
  // As lut.glsl: on straight colour, mixed by intensity, premultiplied again.
  if (c.a > 0.0) {
    vec3 straight = clamp(c.rgb / c.a, vec3(0.0), vec3(1.0));
    vec3 unit = clamp((straight - shape.domain_lo.rgb) * shape.domain_scale.rgb, vec3(0.0), vec3(1.0));
    float n = shape.lut_params.y;
    vec3 coord = (unit * (n - 1.0) + vec3(0.5)) / n;
    vec3 graded = textureLod(sampler3D(lut_tex, lut_samp), coord, 0.0).rgb;
    vec3 mixed = straight + (graded - straight) * shape.lut_params.x;
    c.rgb = clamp(mixed * c.a, vec3(0.0), vec3(1.0));
  }
#endif
  return ivec3(round(c.rgb * 255.0));
}

uint luma(ivec3 c, ivec3 k) { return uint(16 + min(239, (k.x * c.r + k.y * c.g + k.z * c.b + 128) >> 8)); }

void main() {
  uint bx = gl_GlobalInvocationID.x;
  uint by = gl_GlobalInvocationID.y;
  if (bx * 4u >= shape.width || by * 2u >= shape.height) return;
  ivec3 ky = shape.bt709 != 0u ? ivec3(47, 157, 16) : ivec3(66, 129, 25);
  ivec3 ku = shape.bt709 != 0u ? ivec3(-26, -87, 113) : ivec3(-38, -74, 112);
  ivec3 kv = shape.bt709 != 0u ? ivec3(112, -102, -10) : ivec3(112, -94, -18);
  int x0 = int(bx * 4u);
  int y0 = int(by * 2u);
  ivec3 p[2][4];
  for (int r = 0; r < 2; ++r) {
    for (int i = 0; i < 4; ++i) p[r][i] = texel(x0 + i, y0 + r);
  }
  for (int r = 0; r < 2; ++r) {
    uint word = luma(p[r][0], ky) | (luma(p[r][1], ky) << 8) | (luma(p[r][2], ky) << 16) |
                (luma(p[r][3], ky) << 24);
    planes.words[(by * 2u + uint(r)) * shape.stride_words + bx] = word;
  }
  uint chroma = 0u;
  for (int pair = 0; pair < 2; ++pair) {
    ivec3 sum = p[0][2 * pair] + p[0][2 * pair + 1] + p[1][2 * pair] + p[1][2 * pair + 1];
    ivec3 avg = sum >> 2;
    // Arithmetic shifts floor negative sums, as the coefficients expect.
    uint u = uint(((ku.x * avg.r + ku.y * avg.g + ku.z * avg.b + 128) >> 8) + 128);
    uint v = uint(((kv.x * avg.r + kv.y * avg.g + kv.z * avg.b + 128) >> 8) + 128);
    chroma |= (u | (v << 8)) << (16 * pair);
  }
  planes.words[shape.chroma_offset_words + by * shape.stride_words + bx] = chroma;
}
