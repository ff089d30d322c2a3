#pragma once
// The preview worker's callback port: the UI callbacks that edit the open project become preview
// commands, one table row per callback (preview_port.cpp). Arguments arrive as the UI gives them
// (texts, 32-bit integers, flags, lists) and are converted as the command wants them: owned
// texts, 64-bit integers, lists in model order. The UI validates nothing beyond the table; the
// worker checks ids and positions and logs what it ignores.
//
//   PreviewCommandPort port(worker.sender());
//   auto routers = bridge::route_all_callbacks(globals, port);

#include <optional>

#include "velmora/bridge/ports.hpp"
#include "velmora/worker/command.hpp"

namespace velmora::preview_port {

// The command a callback stands for; none for a callback the table does not hold and for the
// calls the table refuses (an unknown track flag, a blank project name).
std::optional<worker::PreviewCommand> preview_command_for(const bridge::UiCall& call);

class PreviewCommandPort final : public bridge::CallbackPort {
 public:
  explicit PreviewCommandPort(worker::CommandSender sender) : sender_(std::move(sender)) {}

  // Sends the call's command, if it has one. A worker that has ended drops it without a word.
  void call(const bridge::UiCall& call) override;

 private:
  worker::CommandSender sender_;
};

}  // namespace velmora::preview_port
