// Inline arms of the dispatcher: live previews met inside another drain, gestures, refreshes,
// transform commits, the clipboard slot and the worker-wide settings.

#include "dispatch_arms.hpp"
#include "handlers_overrides.hpp"
#include "handlers_timeline.hpp"
#include "preview_render.hpp"
#include "proxy.hpp"
#include "texts_timeline.hpp"
#include "velmora/core/log.hpp"

namespace velmora::worker {

namespace {

bool same_generator(const std::optional<engine::GeneratorOverride>& a, const std::optional<engine::GeneratorOverride>& b) {
  if (!a || !b) return a.has_value() == b.has_value();
  return a->clip == b->clip && a->generator == b->generator;
}

}  // namespace

bool WorkerState::preview_stale() const {
  return engine.revision() != shown_revision || media_epoch != shown_media_epoch ||
         engine.look_override() != shown_look || !same_generator(engine.generator_override(), shown_generator);
}

void WorkerState::mark_shown() {
  shown_revision = engine.revision();
  shown_media_epoch = media_epoch;
  shown_look = engine.look_override();
  shown_generator = engine.generator_override();
}

void deliver_frame(WorkerState& s, std::int64_t tick, bool catch_up) {
  // A failed render is logged and not retried until the picture changes again.
  (void)deliver_preview_frame(s.engine, s.at(tick), s.ctx, s.fit, s.cache, catch_up);
  s.mark_shown();
}

void arm_preview_generator_drag(WorkerState& s, const cmd::PreviewGeneratorDrag& c) {
  if (auto content = generator_drag_content(s.engine.project(), c.clip, c.width, c.height)) {
    preview_apply_generator_override(s.engine, c.clip, *content);
  }
  deliver_frame(s, c.tick, false);
}

void arm_look_override(WorkerState& s, const cmd::LookOverride& c) {
  preview_apply_look_override(s.engine, c);
  deliver_frame(s, c.tick, false);
}

void arm_generator_override(WorkerState& s, const cmd::GeneratorOverride& c) {
  preview_apply_generator_override(s.engine, c.clip, c.generator);
  deliver_frame(s, c.tick, false);
}

void arm_clear_override(WorkerState& s, const cmd::ClearOverride& c) {
  s.engine.set_preview_override(std::nullopt);
  deliver_frame(s, c.tick, false);
}

void arm_begin_gesture(WorkerState& s, const cmd::BeginTransformGesture& c) {
  s.last_tick = c.tick;
  preview_begin_transform_gesture(s.engine, c.clip, s.at(c.tick), s.ctx, s.fit, s.sprite_mode);
}

void arm_end_gesture(WorkerState& s) {
  if (!s.sprite_mode) return;
  s.sprite_mode = false;
  preview_end_transform_gesture(s.ctx);
}

void arm_refresh_frame(WorkerState& s, std::int64_t tick) {
  s.engine.transform_override() = engine::TransformOverride{};
  preview_refresh_frame(s.engine, s.at(tick), s.ctx, s.fit, s.sprite_mode);
  s.mark_shown();
}

void arm_set_transform(WorkerState& s, const cmd::SetTransform& c) {
  s.engine.transform_override() = engine::TransformOverride{};
  preview_set_transform(s.engine, s.ctx, c.clip, c.transform, c.tick);
  preview_refresh_frame(s.engine, s.at(c.tick), s.ctx, s.fit, s.sprite_mode);
  s.mark_shown();
}

void arm_fit_fill(WorkerState& s, const cmd::FitFill& c) {
  preview_fit_fill(s.engine, s.ctx, c);
  deliver_frame(s, c.tick, false);
}

void arm_copy_clips(WorkerState& s, const cmd::CopyClips& c) {
  auto block = clipboard_copy_block(s.engine.project(), c.clips);
  if (!block) return;
  const std::size_t count = block->entries.size();
  s.clipboard = std::move(block);
  core::log_info(texts::kTargetClipboard, texts::kCopiedClips, {{"count", count}});
}

void arm_paste_clips(WorkerState& s, const cmd::PasteClips& c) {
  if (!s.clipboard) {
    core::log_info(texts::kTargetClipboard, texts::kPasteEmpty);
    return;
  }
  clipboard_paste_block(s.engine, s.ctx, *s.clipboard, c.tick, s.magnet);
}

void arm_toggle_magnet(WorkerState& s, bool enabled) {
  s.magnet = enabled;
  core::log_info(texts::kTargetClipboard, texts::kMagnetToggled, {{"enabled", enabled}});
  if (enabled) preview_pack_main_track(s.engine, s.ctx);
}

void arm_toggle_linkage(WorkerState& s, bool enabled) {
  s.linkage = enabled;
  core::log_info(texts::kTargetClipboard, texts::kLinkageToggled, {{"enabled", enabled}});
}

void arm_proxy_ready(WorkerState& s, const cmd::ProxyReady& c) {
  if (preview_bind_proxy(s.engine, c.media, c.source, c.proxy, s.cache, s.ctx)) ++s.media_epoch;
}

}  // namespace velmora::worker
