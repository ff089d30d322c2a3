#pragma once
// The export's decode-ahead thread. While the export thread composites frame N and the encode
// thread encodes the frames before it, this thread resolves the frames after N and decodes their
// video, and mixes their audio, keeping a few of them ready in a bounded queue. A plain frame (direct.hpp) leaves it
// finished: its decoded picture, scaled by swscale only where the sizes differ, goes to the
// encoder as it is. The thread borrows the renderer's open video decoders and gives them back
// when it stops, and takes a copy of the renderer's decoding settings (mode, proxies, opener,
// whether plain frames skip the compositor) when it starts; everything else of the renderer
// stays with the export thread.

#include <cstdint>
#include <exception>
#include <optional>
#include <thread>

#include "velmora/core/byte_pool.hpp"
#include "encode_worker.hpp"
#include "velmora/core/channel.hpp"
#include "velmora/render/renderer.hpp"

namespace velmora::render {

struct AheadFrame {
  std::uint64_t index = 0;
  ResolvedScene scene;       // what to composite, unless `direct` is set
  FetchedVideoFrames video;  // the scene's video frames (a failed fetch carries its error)
  std::optional<media::DecodedFrame> direct;  // a plain frame: NV12 of the export size, to encode
  std::optional<RenderError> failed;          // the frame cannot be drawn: the export stops with this
  std::optional<core::Result<AudioBlock, core::DecodeError>> audio;  // when the project has audio
  double decode_ms = 0.0;      // resolving and decoding, on the decode-ahead thread
  double conversion_ms = 0.0;  // scaling a plain frame
  double audio_ms = 0.0;       // mixing the frame's audio
};

struct AheadJob {
  const models::Project* project = nullptr;
  core::Rational rate;
  std::uint32_t width = 0;  // the export size
  std::uint32_t height = 0;
  bool native = true;       // the export size is the canvas size (no letterboxing)
  std::uint64_t first = 0;  // frames [first, total)
  std::uint64_t total = 0;
};

class DecodeAhead {
 public:
  // `mix` is the export's audio plan (none: no audio); the thread owns it while it runs.
  DecodeAhead(Renderer& renderer, const AheadJob& job, std::optional<AudioMixdown>& mix);
  // Stops the thread (a frame being decoded is finished first) and gives the decoders back.
  ~DecodeAhead();
  DecodeAhead(const DecodeAhead&) = delete;
  DecodeAhead& operator=(const DecodeAhead&) = delete;

  // The next frame, in order. Every frame of the job comes out; an exception of the thread is
  // rethrown here.
  AheadFrame next();

 private:
  void run(core::Sender<AheadFrame> out);
  AheadFrame plan(std::uint64_t index);

  Renderer& renderer_;
  AheadJob job_;
  std::optional<AudioMixdown>& mix_;
  // The borrowed decoder cache, used only by the thread while it runs.
  std::list<Renderer::DecoderEntry> decoders_;
  std::unordered_map<Renderer::DecoderKey, std::list<Renderer::DecoderEntry>::iterator, Renderer::DecoderKeyHash> index_;
  std::unordered_map<models::MediaId, std::string> proxies_;
  std::size_t limit_;  // the decoder bound, raised as realisation raises it; handed back too
  DecoderOpener open_;
  media::DecodeMode mode_;
  bool use_proxies_;
  bool direct_;
  media::FrameConverter converter_;
  std::shared_ptr<core::BytePool> scaled_ = std::make_shared<core::BytePool>(16);
  std::exception_ptr thrown_;  // written by the thread, read after the join
  std::optional<core::Receiver<AheadFrame>> frames_;
  std::thread thread_;
};

}  // namespace velmora::render
