#include "preview_render.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "velmora/core/format.hpp"
#include "id_text.hpp"
#include "publish.hpp"
#include "texts_worker.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"

namespace velmora::worker {

namespace {

constexpr double kSlowRenderMs = 250.0;

// Hands the renderer a fresh shared buffer for every frame, so a frame already given to the UI
// or the cache is never written again.
class SharedFrameSink final : public core::FrameSink {
 public:
  std::span<std::uint8_t> allocate(std::uint32_t width, std::uint32_t height) override {
    buffer_ = std::make_shared<std::vector<std::uint8_t>>(std::size_t{width} * height * 4, std::uint8_t{0});
    width_ = width;
    height_ = height;
    return std::span<std::uint8_t>(*buffer_);
  }
  std::optional<PreviewFrame> take() {
    if (!buffer_) return std::nullopt;
    return PreviewFrame{width_, height_, std::move(buffer_)};
  }

 private:
  std::shared_ptr<std::vector<std::uint8_t>> buffer_;
  std::uint32_t width_ = 0;
  std::uint32_t height_ = 0;
};

double elapsed_ms(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::string bound_text(RenderBound b) { return std::to_string(b.width) + "x" + std::to_string(b.height); }

std::uint32_t scaled_side(double scale, std::uint32_t side) {
  const auto v = std::llround(scale * static_cast<double>(side));
  return v < 1 ? 1u : static_cast<std::uint32_t>(v);
}

void log_render_time(double ms, core::RationalTime at, RenderBound bound, const FrameFit& fit) {
  if (ms > kSlowRenderMs) {
    core::log_warn(texts::kTargetRender, core::fill(texts::kSlowPreviewRender, {core::fmt_fixed(ms, 0)}),
                   {{"tick", at.value}, {"bound", bound_text(bound)}, {"tier", fit.tier}});
  } else {
    core::log_debug(texts::kTargetRender, core::fill(texts::kPreviewRender, {core::fmt_fixed(ms, 1)}),
                    {{"tick", at.value}, {"bound", bound_text(bound)}});
  }
}

}  // namespace

RenderBound preview_render_bound(const FrameFit& fit) {
  const std::uint32_t vw = fit.viewport_width;
  const std::uint32_t vh = fit.viewport_height;
  if (vw == 0 || vh == 0) return kDefaultRenderBound;
  double s = kTierScales[std::min<std::uint64_t>(fit.tier, kTierScales.size() - 1)];
  const double longer = s * static_cast<double>(std::max(vw, vh));
  if (longer > kMaxRenderSide) s = s * kMaxRenderSide / longer;
  return RenderBound{scaled_side(s, vw), scaled_side(s, vh)};
}

bool engine_has_live_override(engine::Engine& engine) {
  return engine.transform_override().clip != 0 || engine.generator_override().has_value() ||
         engine.look_override().has_value();
}

std::optional<PreviewFrame> render_preview_frame(engine::Engine& engine, core::RationalTime at, FrameFit& fit,
                                                 FrameCache& cache, bool catch_up) {
  const RenderBound bound = preview_render_bound(fit);
  const bool cached = !catch_up && !engine_has_live_override(engine);
  const FrameKey key{at.value, engine.revision(), bound};
  if (cached) {
    if (auto hit = cache.get(key)) return hit;
  }
  const auto start = std::chrono::steady_clock::now();
  SharedFrameSink sink;
  auto done = engine.render_scaled_into(at, bound.width, bound.height, catch_up, sink);
  if (!done) {
    core::log_error(texts::kTargetRender, core::fill(texts::kPreviewFrameFailed, {done.error().display()}),
                    {{"tick", at.value}});
    return std::nullopt;
  }
  const double ms = elapsed_ms(start);
  frame_fit_observe_composite(fit, ms);
  log_render_time(ms, at, bound, fit);
  auto frame = sink.take();
  if (frame && cached) cache.insert(key, *frame);
  return frame;
}

bool deliver_preview_frame(engine::Engine& engine, core::RationalTime at, const PublishContext& ctx, FrameFit& fit,
                           FrameCache& cache, bool catch_up) {
  auto frame = render_preview_frame(engine, at, fit, cache, catch_up);
  if (!frame) return false;
  auto posted = post_ui(ctx, [f = std::move(*frame)](PreviewUi& ui) { ui.show_preview_frame(f); });
  if (!posted) core::log_error(texts::kTargetRender, core::fill(texts::kDeliverFrameFailed, {posted.error()}));
  return true;
}

PreviewFrame preview_frame_from_image(core::RgbaImage image) {
  const std::uint32_t w = image.width;
  const std::uint32_t h = image.height;
  return PreviewFrame{w, h, std::make_shared<const std::vector<std::uint8_t>>(std::move(image.pixels))};
}

void preview_begin_transform_gesture(engine::Engine& engine, std::string_view clip, core::RationalTime at,
                                     const PublishContext& ctx, FrameFit& fit, bool& sprite_mode) {
  const auto id = parse_id<models::ClipId>(clip);
  if (!id) {
    core::log_error(texts::kTargetRender, texts::kBeginGestureUnparsable, {{"clip", clip}});
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  const RenderBound bound = preview_render_bound(fit);
  auto layers = engine.render_gesture_layers(at, *id, bound.width, bound.height);
  if (!layers) {
    core::log_error(texts::kTargetRender, core::fill(texts::kGestureFailed, {layers.error().display()}),
                    {{"clip_id", id->value}, {"tick", at.value}});
    sprite_mode = false;
    return;
  }
  if (!layers->has_value()) {
    core::log_debug(texts::kTargetRender, texts::kGestureUnavailable, {{"clip_id", id->value}, {"tick", at.value}});
    sprite_mode = false;
    return;
  }
  frame_fit_observe_composite(fit, elapsed_ms(start));
  engine::GestureLayers& g = **layers;
  GestureFrames frames{preview_frame_from_image(std::move(g.below)), preview_frame_from_image(std::move(g.sprite)),
                       std::nullopt};
  if (g.above) frames.above = preview_frame_from_image(std::move(*g.above));
  sprite_mode = true;
  auto posted = post_ui(ctx, [f = std::move(frames)](PreviewUi& ui) { ui.show_gesture_frames(f); });
  if (!posted) {
    core::log_error(texts::kTargetRender, core::fill(texts::kDeliverGestureFailed, {posted.error()}));
    sprite_mode = false;
  }
}

void preview_end_transform_gesture(const PublishContext& ctx) {
  auto posted = post_ui(ctx, [](PreviewUi& ui) { ui.clear_gesture_sprite_mode(); });
  if (!posted) core::log_error(texts::kTargetRender, core::fill(texts::kClearSpriteFailed, {posted.error()}));
}

void preview_refresh_frame(engine::Engine& engine, core::RationalTime at, const PublishContext& ctx, FrameFit& fit,
                           bool& sprite_mode) {
  const bool was_sprite = sprite_mode;
  sprite_mode = false;
  const auto start = std::chrono::steady_clock::now();
  const RenderBound bound = preview_render_bound(fit);
  auto image = engine.render_frame(at, bound.width, bound.height);
  if (!image) {
    if (was_sprite) preview_end_transform_gesture(ctx);
    core::log_error(texts::kTargetRender, core::fill(texts::kPreviewFrameFailed, {image.error().display()}),
                    {{"tick", at.value}});
    return;
  }
  frame_fit_observe_composite(fit, elapsed_ms(start));
  auto posted = post_ui(ctx, [f = preview_frame_from_image(std::move(image).value()), was_sprite](PreviewUi& ui) {
    ui.show_refreshed_frame(f, was_sprite);
  });
  if (!posted) core::log_error(texts::kTargetRender, core::fill(texts::kDeliverFrameFailed, {posted.error()}));
}

}  // namespace velmora::worker
