#pragma once
// The audio device layer: the system's default output, opened at 48 kHz with 32-bit float
// samples and fed by a real-time data callback on the layer's own thread. SDL2 serves it on
// Linux; tests plug in a device they drive by hand. With SDL_AUDIODRIVER=dummy SDL plays into a
// device that consumes sound at the real rate; with no usable driver at all opening fails and
// the program goes on silently.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "velmora/core/result.hpp"

namespace velmora::library {

inline constexpr std::uint32_t kOutputSampleRate = 48000;

// Called on the device's thread with `samples` interleaved values for `channels` channels. It
// must not block, allocate or free.
using AudioDataCallback = std::function<void(float* out, std::size_t samples, std::uint16_t channels)>;
// Called when the device reports a failure while running.
using AudioErrorCallback = std::function<void(const std::string& text)>;

class AudioStream {
 public:
  virtual ~AudioStream() = default;  // stops the stream: no callback runs once it returns
  virtual core::Result<void, std::string> start() = 0;
};

class AudioDeviceLayer {
 public:
  virtual ~AudioDeviceLayer() = default;
  // The channel count the default device takes 32-bit float at 48 kHz with, or why it cannot
  // ("no default output device", or the layer's own text).
  virtual core::Result<std::uint16_t, std::string> output_channels() = 0;
  virtual core::Result<std::unique_ptr<AudioStream>, std::string> open_stream(std::uint16_t channels,
                                                                              AudioDataCallback data,
                                                                              AudioErrorCallback error) = 0;
};

// The SDL2 audio subsystem over the default output device.
std::unique_ptr<AudioDeviceLayer> sdl_audio_device_layer();

}  // namespace velmora::library
