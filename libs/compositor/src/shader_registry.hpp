#pragma once
// The SPIR-V modules compiled from shaders/ at build time and embedded in the library.

#include <cstddef>
#include <string_view>

namespace velmora::compositor::detail {

struct EmbeddedShader {
  std::string_view name;  // "layer_rgba.frag", "blur_h.frag", …
  const unsigned char* data;
  std::size_t size;
};

extern const EmbeddedShader kEmbeddedShaders[];
extern const std::size_t kEmbeddedShaderCount;

}  // namespace velmora::compositor::detail
