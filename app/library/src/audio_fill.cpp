// The device callback: copy blocks of the current generation, convert to the device's channels.

#include <algorithm>
#include <cstring>

#include "audio_pipe.hpp"

namespace velmora::library {

namespace {

void give_back(FillState& st) {
  if (st.current == nullptr) return;
  // The spent ring has room for every block there is (kMaxBlocks).
  (void)st.pipe->spent.push(st.current);
  st.current = nullptr;
  st.read = 0;
}

}  // namespace

BlockPipe::~BlockPipe() {
  while (auto b = filled.pop()) delete *b;
  while (auto b = spent.pop()) delete *b;
}

void audio_output_fill(FillState& st, float* out, std::size_t samples, std::uint16_t channels,
                       std::chrono::steady_clock::time_point now) {
  std::fill(out, out + samples, 0.0F);
  AudioClock& clock = *st.clock;
  clock.last_callback_ns.store(std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count());
  const bool playing = clock.playing.load();
  if (!playing && !clock.scrubbing.load()) {
    give_back(st);
    return;
  }
  const std::uint64_t generation = clock.generation.load();
  const std::size_t c = std::max<std::uint16_t>(channels, 1);
  const std::size_t wanted = samples / c;
  std::size_t written = 0;
  bool ran_out = false;
  while (written < wanted) {
    if (st.current != nullptr && (st.current->generation != generation || st.read >= kMixBlockSamples)) give_back(st);
    if (st.current == nullptr) {
      auto next = st.pipe->filled.pop();
      if (!next) {
        ran_out = true;
        break;
      }
      st.current = *next;
      st.read = 0;
      continue;  // a block of another generation is given back at the top
    }
    const std::size_t frames = std::min(wanted - written, (kMixBlockSamples - st.read) / 2);
    const float* src = st.current->samples.data() + st.read;
    float* dst = out + written * c;
    for (std::size_t f = 0; f < frames; ++f, src += 2, dst += c) {
      if (c == 1) {
        dst[0] = (src[0] + src[1]) * 0.5F;
      } else {
        dst[0] = src[0];
        dst[1] = src[1];
      }
    }
    st.read += frames * 2;
    written += frames;
  }
  if (playing) {
    clock.frames_played.fetch_add(written);
    if (ran_out) clock.underruns.fetch_add(1);
  }
}

}  // namespace velmora::library
