#pragma once
// The renderer's open video decoders as a cache that can be lent to another thread: the export's
// decode-ahead thread takes the decoders over for the length of an export and hands them back.

#include <list>
#include <string>
#include <unordered_map>

#include "velmora/render/renderer.hpp"

namespace velmora::render {

struct DecoderCacheRef {
  std::list<Renderer::DecoderEntry>& decoders;
  std::unordered_map<Renderer::DecoderKey, std::list<Renderer::DecoderEntry>::iterator, Renderer::DecoderKeyHash>&
      index;
  std::size_t limit;
  const DecoderOpener& open;
  const std::unordered_map<models::MediaId, std::string>& proxies;
  bool use_proxies;
  media::DecodeMode mode;
};

// The frame of (media, slot) at `time` through the cache: the exact frame, or with `fast_frames`
// a nearby one; past the end the last decodable frame; opening (and, past the limit, closing the
// least recently used) decoders as needed.
core::Result<media::DecodedFrame, RenderError> fetch_video_frame(DecoderCacheRef cache, const models::Project& project,
                                                                 models::MediaId media, std::uint32_t slot,
                                                                 core::RationalTime time, bool fast_frames);

}  // namespace velmora::render
