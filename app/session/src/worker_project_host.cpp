// The preview worker as the session's ProjectHost.

#include "velmora/session/worker_project_host.hpp"

#include <chrono>

#include "texts.hpp"
#include "velmora/worker/reply.hpp"
#include "velmora/worker/request.hpp"

namespace velmora::session {

core::Result<void, std::string> WorkerProjectHost::new_session() {
  auto [tx, rx] = core::reply_channel<worker::SessionOutcome>();
  worker::RequestClaim claim;
  if (stopping_.is_cancelled() || !sender_.send(worker::PreviewCommand{worker::cmd::NewSessionWithReply{std::move(tx), claim}})) {
    return core::err(std::string(texts::kNewSessionNotStarted));
  }
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(worker::kProjectRequestLimitMs);
  for (;;) {
    auto got = rx.recv_until(std::min(limit, std::chrono::steady_clock::now() + std::chrono::milliseconds(worker::kRequestPollMs)));
    if (got) {
      if (auto* failed = std::get_if<worker::SessionFailure>(&got.value())) return core::err(std::move(failed->user_message));
      return {};
    }
    const bool gone = got.error() == core::RecvError::Disconnected;
    const bool give_up = gone || std::chrono::steady_clock::now() >= limit || stopping_.is_cancelled();
    // A request the worker has claimed always runs to its end: keep waiting for that answer.
    if (give_up && (gone || claim.abandon())) {
      return core::err(std::string(claim.state() == worker::RequestClaim::State::Abandoned ? texts::kNewSessionNotStarted
                                                                                            : texts::kNewSessionUnknown));
    }
  }
}

core::Result<void, std::string> WorkerProjectHost::open(const fs::path& project) {
  auto opened = worker::preview_request_open_project(sender_, project, stopping_);
  if (!opened) return core::err(std::move(opened).error());
  return {};
}

core::Result<fs::path, std::string> WorkerProjectHost::save(const std::optional<fs::path>& path) {
  return worker::preview_request_save_project(sender_, path, stopping_);
}

}  // namespace velmora::session
