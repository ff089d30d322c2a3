// Clip timing: speed, pitch preservation, noise reduction and speed ramps. With linkage on, an
// edit of one clip covers its whole link group in one undo step.

#include <algorithm>

#include "edit_helpers.hpp"
#include "velmora/core/format.hpp"
#include "handler_util.hpp"
#include "handlers_edit.hpp"
#include "publish.hpp"
#include "texts_edit.hpp"
#include "velmora/core/log.hpp"

namespace velmora::worker {

namespace {

constexpr std::string_view T = texts::kTargetClipRetime;
constexpr float kMinRampSpeed = 0.05f;
constexpr float kMaxRampSpeed = 100.0f;

std::vector<models::ClipId> timing_targets(const engine::Engine& engine, models::ClipId clip, bool linkage) {
  return linkage ? linked_clip_set(engine.project(), clip) : std::vector<models::ClipId>{clip};
}

// The linked-group pattern: one history group, the failing target named, publish either way.
// Returns whether every target was changed.
bool apply_timing(engine::Engine& engine, models::ClipId clip, bool linkage,
                  std::string_view failure, const std::function<engine::Action(models::ClipId)>& make,
                  std::size_t& targets_out) {
  const auto targets = timing_targets(engine, clip, linkage);
  targets_out = targets.size();
  auto failed = apply_to_each(engine, targets, make);
  if (failed) core::log_error(T, core::fill(failure, {failed->text}), {{"clip_id", failed->target.value}});
  return !failed;
}

}  // namespace

void handle_set_denoise(engine::Engine& engine, const PublishContext& ctx, const cmd::SetDenoise& c, bool linkage) {
  auto id = parse_or_log<models::ClipId>(T, "set-denoise", c.clip);
  if (!id) return;
  std::size_t n = 0;
  if (apply_timing(engine, *id, linkage, texts::kSetDenoiseFailed,
                   [&](models::ClipId t) -> engine::Action { return engine::Action::SetDenoise{t, c.denoise}; }, n)) {
    core::log_info(T, texts::kSetDenoise, {{"clip_id", id->value}, {"denoise", c.denoise}, {"clips", n}});
  }
  publish_project_projection(engine, ctx);
}

void handle_set_clip_pitch(engine::Engine& engine, const PublishContext& ctx, const cmd::SetClipPitch& c, bool linkage) {
  auto id = parse_or_log<models::ClipId>(T, "set-clip-pitch", c.clip);
  if (!id) return;
  std::size_t n = 0;
  if (apply_timing(engine, *id, linkage, texts::kSetClipPitchFailed,
                   [&](models::ClipId t) -> engine::Action { return engine::Action::SetClipPitch{t, c.preserve}; }, n)) {
    core::log_info(T, texts::kSetClipPitch, {{"clip_id", id->value}, {"preserve", c.preserve}, {"clips", n}});
  }
  publish_project_projection(engine, ctx);
}

void handle_set_clip_speed(engine::Engine& engine, const PublishContext& ctx, const cmd::SetClipSpeed& c, bool linkage) {
  auto id = parse_or_log<models::ClipId>(T, "set-clip-speed", c.clip);
  if (!id) return;
  // A ratio that does not fit the engine's positive range (negative, zero) is refused there.
  const auto num = static_cast<std::uint32_t>(c.numerator);
  const auto den = static_cast<std::uint32_t>(c.denominator);
  std::size_t n = 0;
  if (apply_timing(engine, *id, linkage, texts::kSetClipSpeedFailed,
                   [&](models::ClipId t) -> engine::Action { return engine::Action::SetClipSpeed{t, num, den, c.reversed}; },
                   n)) {
    core::log_info(T, texts::kRetimedClip,
                   {{"clip_id", id->value}, {"num", c.numerator}, {"den", c.denominator}, {"reversed", c.reversed},
                    {"clips", n}});
  }
  publish_project_projection(engine, ctx);
}

void handle_set_speed_curve(engine::Engine& engine, const PublishContext& ctx, const cmd::SetSpeedCurve& c,
                            bool linkage) {
  auto id = parse_or_log<models::ClipId>(T, "set-speed-curve", c.clip);
  if (!id) return;
  std::size_t n = 0;
  if (apply_timing(engine, *id, linkage, texts::kSetSpeedCurveFailed,
                   [&](models::ClipId t) -> engine::Action { return engine::Action::SetSpeedCurve{t, c.curve}; }, n)) {
    const std::size_t points = c.curve ? c.curve->keyframe_list().size() : 0;
    core::log_info(T, texts::kSetSpeedRamp, {{"clip_id", id->value}, {"points", points}, {"clips", n}});
  }
  publish_project_projection(engine, ctx);
}

void handle_set_speed_curve_point(engine::Engine& engine, const PublishContext& ctx, const cmd::SetSpeedCurvePoint& c,
                                  bool linkage) {
  auto id = parse_or_log<models::ClipId>(T, "set-speed-curve-point", c.clip);
  if (!id) return;
  const models::Clip* clip = models::project_clip_by_id(engine.project(), *id);
  if (clip == nullptr) {
    core::log_error(T, texts::kSpeedPointUnknownClip, {{"clip_id", id->value}});
    return;
  }
  const auto* keyframes = clip->speed_curve.keyframes();
  if (keyframes == nullptr || c.index >= keyframes->size()) {
    core::log_warn(T, texts::kSpeedPointOutOfRange, {{"clip_id", id->value}, {"index", c.index}});
    return;
  }
  models::Param<float> curve = clip->speed_curve;
  const models::Keyframe<float>& point = (*keyframes)[c.index];
  const float value = std::clamp(c.value, kMinRampSpeed, kMaxRampSpeed);
  models::keyframes_upsert_f32(curve, point.tick, point.easing, value);
  handle_set_speed_curve(engine, ctx, cmd::SetSpeedCurve{c.clip, std::move(curve)}, linkage);
}

}  // namespace velmora::worker
