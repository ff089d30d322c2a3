// The audio device layer over SDL2: the default output at 48 kHz, 32-bit float, SDL converting
// to whatever the hardware takes.

#include <SDL.h>

#include "texts_media.hpp"
#include "velmora/library/audio_device.hpp"

namespace velmora::library {

namespace {

// One reference on SDL's audio subsystem for as long as it lives.
class SdlAudioSubsystem {
 public:
  SdlAudioSubsystem() : ok_(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}
  ~SdlAudioSubsystem() {
    if (ok_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SdlAudioSubsystem(const SdlAudioSubsystem&) = delete;
  SdlAudioSubsystem& operator=(const SdlAudioSubsystem&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

class SdlStream final : public AudioStream {
 public:
  SdlStream(AudioDataCallback data, std::uint16_t channels) : data_(std::move(data)), channels_(channels) {}
  ~SdlStream() override {
    // Closing waits for SDL's audio thread: no callback runs afterwards.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
  }
  SdlStream(const SdlStream&) = delete;
  SdlStream& operator=(const SdlStream&) = delete;

  core::Result<void, std::string> open() {
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(kOutputSampleRate);
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels_);
    want.samples = 1024;
    want.callback = &SdlStream::trampoline;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts rate, format and channels for the hardware itself.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return core::err(std::string(SDL_GetError()));
    return {};
  }
  core::Result<void, std::string> start() override {
    SDL_PauseAudioDevice(device_, 0);
    return {};
  }

 private:
  static void trampoline(void* self, Uint8* stream, int len) {
    auto* s = static_cast<SdlStream*>(self);
    s->data_(reinterpret_cast<float*>(stream), static_cast<std::size_t>(len) / sizeof(float), s->channels_);
  }
  SdlAudioSubsystem subsystem_;
  AudioDataCallback data_;
  std::uint16_t channels_;
  SDL_AudioDeviceID device_ = 0;
};

class SdlLayer final : public AudioDeviceLayer {
 public:
  core::Result<std::uint16_t, std::string> output_channels() override {
    SdlAudioSubsystem subsystem;
    if (!subsystem.ok() || SDL_GetCurrentAudioDriver() == nullptr) return core::err(std::string(texts::kNoDefaultDevice));
    char* name = nullptr;
    SDL_AudioSpec spec{};
    // Drivers without a notion of a default device (the dummy one) take stereo.
    if (SDL_GetDefaultAudioInfo(&name, &spec, 0) != 0 || spec.channels == 0) return std::uint16_t{2};
    SDL_free(name);
    return std::uint16_t{spec.channels};
  }
  core::Result<std::unique_ptr<AudioStream>, std::string> open_stream(std::uint16_t channels, AudioDataCallback data,
                                                                      AudioErrorCallback) override {
    auto stream = std::make_unique<SdlStream>(std::move(data), channels);
    if (auto opened = stream->open(); !opened) return core::err(opened.error());
    return std::unique_ptr<AudioStream>(std::move(stream));
  }
};

}  // namespace

std::unique_ptr<AudioDeviceLayer> sdl_audio_device_layer() { return std::make_unique<SdlLayer>(); }

}  // namespace velmora::library
