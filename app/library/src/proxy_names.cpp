// Proxy file names, output size and the hand-over to the preview worker.

#include <cmath>

#include "texts_media.hpp"
#include "velmora/core/hash.hpp"
#include "velmora/core/log.hpp"
#include "velmora/core/utf8.hpp"
#include "velmora/engine/project_format.hpp"
#include "velmora/library/proxy.hpp"

namespace velmora::library {

void ProxySlot::set(worker::CommandSender sender) {
  std::lock_guard lock(mutex_);
  sender_ = std::move(sender);
}

void ProxySlot::clear() {
  std::lock_guard lock(mutex_);
  sender_.reset();
}

bool ProxySlot::deliver(models::MediaId media, const std::filesystem::path& source, const std::filesystem::path& proxy) {
  std::lock_guard lock(mutex_);
  if (!sender_) {
    core::log_error(texts::kTargetWireEngine, texts::kProxyBeforeWiring, {{"media_id", media.value}});
    return false;
  }
  (void)sender_->send(worker::PreviewCommand{worker::cmd::ProxyReady{source, proxy, media}});
  return true;
}

std::uint64_t proxy_cache_key(const std::filesystem::path& source, std::uint64_t size, std::uint64_t mtime_ns) {
  core::Fnv1a64 h;
  h.add(core::utf8_lossy(source.native()));
  h.add_u64_le(size);
  h.add_u64_le(mtime_ns);
  return h.value();
}

std::string proxy_file_name(std::uint64_t key) { return core::hex16(key) + ".mp4"; }

std::filesystem::path proxy_partial_path(const std::filesystem::path& proxy) {
  std::filesystem::path p = proxy;
  return p.replace_extension("part.mp4");
}

std::pair<std::uint32_t, std::uint32_t> proxy_output_size(std::uint32_t width, std::uint32_t height) {
  const std::uint32_t longer = std::max(width, height);
  std::uint32_t w = width;
  std::uint32_t h = height;
  if (longer > kProxyMaxSide) {
    const double scale = static_cast<double>(kProxyMaxSide) / static_cast<double>(longer);
    w = static_cast<std::uint32_t>(std::llround(static_cast<double>(width) * scale));
    h = static_cast<std::uint32_t>(std::llround(static_cast<double>(height) * scale));
  }
  engine::CanvasFormat even = engine::even_video_dimensions(engine::CanvasFormat{std::max(w, 1U), std::max(h, 1U)});
  return {even.width, even.height};
}

}  // namespace velmora::library
