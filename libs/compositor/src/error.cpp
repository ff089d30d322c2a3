#include "velmora/compositor/error.hpp"

namespace velmora::compositor {

std::string CompositorError::display() const {
  switch (kind) {
    case Kind::NoAdapter:
      return R"(no GPU adapter available: )" + text;
    case Kind::RequestDevice:
      return R"(failed to request GPU device: )" + text;
    case Kind::InvalidCanvas:
      return R"(invalid canvas dimensions: )" + std::to_string(width) + "x" + std::to_string(height);
    case Kind::UnsupportedFrame:
      return R"(unsupported frame format: )" + text;
    case Kind::MalformedFrame:
      return R"(malformed frame: )" + text;
    case Kind::BufferMap:
      return R"(GPU buffer map failed)";
  }
  return {};
}

}  // namespace velmora::compositor
