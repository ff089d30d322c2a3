#pragma once
// The preview canvas's gesture callbacks as preview worker commands, one table row each:
//
//   ProjectState.begin_transform_gesture(clip_id, tick)      BeginTransformGesture
//   ProjectState.transform_override(clip_id, tick, values)   TransformOverride (live, not recorded)
//   ProjectState.set_transform(clip_id, tick, values)        SetTransform (one undo step)
//   ProjectState.end_transform_gesture()                     EndTransformGesture
//
// `values` is an object with the seven transform fields by name (position_x, position_y,
// anchor_x, anchor_y, scale, rotation, opacity); a missing field keeps the model's default. The
// worker checks ids and values and logs what it refuses.

#include <optional>

#include "velmora/bridge/ports.hpp"
#include "velmora/models/clip_param.hpp"
#include "velmora/worker/command.hpp"

namespace velmora::bridge {

// The command of a gesture callback; none for any other call.
std::optional<worker::PreviewCommand> transform_command_for(const UiCall& call);

// The transform values of a callback's argument object.
models::TransformValues transform_values_of(const QVariant& values);

class TransformCommandPort final : public CallbackPort {
 public:
  explicit TransformCommandPort(worker::CommandSender sender) : sender_(std::move(sender)) {}
  // Sends the call's command, if it has one; a worker that has ended drops it.
  void call(const UiCall& call) override;

 private:
  worker::CommandSender sender_;
};

}  // namespace velmora::bridge
