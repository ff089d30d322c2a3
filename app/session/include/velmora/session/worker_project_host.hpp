#pragma once
// The session's ProjectHost served by the preview worker's command channel: each call sends the
// reply-carrying command and waits for its answer (at most 30 s once queued; stopping the host
// gives up on a request the worker has not claimed yet).

#include <memory>

#include "velmora/core/cancel.hpp"
#include "velmora/session/editing_session.hpp"
#include "velmora/worker/command.hpp"

namespace velmora::session {

class WorkerProjectHost final : public ProjectHost {
 public:
  explicit WorkerProjectHost(worker::CommandSender sender) : sender_(std::move(sender)) {}

  core::Result<void, std::string> new_session() override;
  core::Result<void, std::string> open(const fs::path& project) override;
  core::Result<fs::path, std::string> save(const std::optional<fs::path>& path) override;

  // Requests not yet claimed by the worker are given up; later ones are not started.
  void stop() { stopping_.cancel(); }

 private:
  worker::CommandSender sender_;
  core::CancelToken stopping_;
};

}  // namespace velmora::session
