#pragma once
// The one error type of the GPU compositor.

#include <cstdint>
#include <string>

namespace velmora::compositor {

struct CompositorError {
  enum class Kind : std::uint8_t {
    NoAdapter,         // no usable Vulkan device
    RequestDevice,     // a device was found but refused to open
    InvalidCanvas,     // zero canvas width or height
    UnsupportedFrame,  // a frame layout or surface the compositor cannot draw
    MalformedFrame,    // frame or bitmap data inconsistent with its declared size
    BufferMap,         // the GPU never delivered the finished frame
  };
  Kind kind = Kind::BufferMap;
  std::string text;  // payload of the text-carrying kinds
  std::uint32_t width = 0;
  std::uint32_t height = 0;

  static CompositorError no_adapter(std::string t) { return {Kind::NoAdapter, std::move(t), 0, 0}; }
  static CompositorError request_device(std::string t) { return {Kind::RequestDevice, std::move(t), 0, 0}; }
  static CompositorError invalid_canvas(std::uint32_t w, std::uint32_t h) { return {Kind::InvalidCanvas, {}, w, h}; }
  static CompositorError unsupported_frame(std::string t) { return {Kind::UnsupportedFrame, std::move(t), 0, 0}; }
  static CompositorError malformed_frame(std::string t) { return {Kind::MalformedFrame, std::move(t), 0, 0}; }
  static CompositorError buffer_map() { return {Kind::BufferMap, {}, 0, 0}; }

  // "no GPU adapter available: …", "failed to request GPU device: …",
  // "invalid canvas dimensions: WxH", "unsupported frame format: …", "malformed frame: …",
  // "GPU buffer map failed".
  std::string display() const;
  friend bool operator==(const CompositorError&, const CompositorError&) = default;
};

}  // namespace velmora::compositor
