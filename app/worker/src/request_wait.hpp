#pragma once
// The waiting loops of the request calls, with the limit as a parameter so tests can use short
// ones. Each loop polls the reply channel and the caller's cancel flag every 25 ms; only the
// requester's abandon() and the worker's claim() decide whether the work may have happened.

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "velmora/core/format.hpp"
#include "texts_request.hpp"
#include "velmora/core/channel.hpp"
#include "velmora/worker/command.hpp"
#include "velmora/worker/reply.hpp"
#include "velmora/worker/request.hpp"

namespace velmora::worker {

using Clock = std::chrono::steady_clock;

// What one look at the reply channel found.
template <class T>
struct Poll {
  std::optional<T> reply;
  bool closed = false;
};

template <class T>
Poll<T> poll_reply(core::Receiver<T>& rx, std::optional<Clock::time_point> until) {
  auto got = until ? rx.recv_until(*until) : rx.try_recv();
  if (got) return Poll<T>{std::move(got).value(), false};
  return Poll<T>{std::nullopt, got.error() == core::RecvError::Disconnected};
}

inline Clock::time_point next_poll(Clock::time_point start, std::chrono::milliseconds limit) {
  return std::min(Clock::now() + std::chrono::milliseconds(kRequestPollMs), start + limit);
}

// The 30-second form (import, open, save): a reply, or the outcome text for `op`.
template <class T>
core::Result<T, std::string> wait_project_request(const CommandSender& sender, PreviewCommand command,
                                                  core::Receiver<T>& rx, const RequestClaim& claim,
                                                  std::string_view op, const core::CancelToken& cancel,
                                                  std::chrono::milliseconds limit) {
  if (cancel.is_cancelled()) return core::err(core::fill(texts::kCancelledBeforeClaim, {op}));
  if (!sender.send(std::move(command))) {
    (void)claim.abandon();
    return core::err(core::fill(texts::kWorkerNotRunning, {op}));
  }
  auto stopped = [&] {
    const bool not_started = claim.abandon();
    return core::err(core::fill(texts::kStoppedBeforeReplying,
                          {op, not_started ? texts::kStateNotStarted : texts::kStateUnknownAfterClaim}));
  };
  const auto start = Clock::now();
  for (;;) {
    Poll<T> p = poll_reply(rx, std::nullopt);
    if (p.reply) return std::move(*p.reply);
    if (p.closed) return stopped();
    if (cancel.is_cancelled() && claim.abandon()) return core::err(core::fill(texts::kCancelledBeforeClaim, {op}));
    if (Clock::now() - start >= limit) break;
    p = poll_reply(rx, next_poll(start, limit));
    if (p.reply) return std::move(*p.reply);
    if (p.closed) return stopped();
  }
  Poll<T> last = poll_reply(rx, std::nullopt);
  if (last.reply) return std::move(*last.reply);
  if (last.closed) return stopped();
  const bool queued = claim.abandon();
  return core::err(core::fill(texts::kTimedOut, {op, queued ? texts::kTimedOutBeforeClaim : texts::kTimedOutAfterClaim,
                                           std::to_string(limit.count())}));
}

// The frame-cache form (stats, clear): no last look at the channel after the limit.
template <class T>
core::Result<T, std::string> wait_cache_request(const CommandSender& sender, PreviewCommand command,
                                                core::Receiver<T>& rx, const RequestClaim& claim, std::string_view op,
                                                const core::CancelToken& cancel, std::chrono::milliseconds limit) {
  if (cancel.is_cancelled()) return core::err(core::fill(texts::kCacheCancelled, {op}));
  if (!sender.send(std::move(command))) {
    (void)claim.abandon();
    return core::err(core::fill(texts::kCacheNotRunning, {op}));
  }
  const auto start = Clock::now();
  for (;;) {
    if (cancel.is_cancelled() && claim.abandon()) return core::err(core::fill(texts::kCacheCancelled, {op}));
    if (Clock::now() - start >= limit) break;
    Poll<T> p = poll_reply(rx, next_poll(start, limit));
    if (p.reply) return std::move(*p.reply);
    if (p.closed) {
      (void)claim.abandon();
      return core::err(core::fill(texts::kCacheStopped, {op}));
    }
  }
  const bool queued = claim.abandon();
  return core::err(core::fill(texts::kCacheTimedOut, {op, queued ? texts::kCacheStillQueued : texts::kCacheAfterStart,
                                                std::to_string(limit.count())}));
}

core::Result<ProjectMaintenanceLease, std::string> wait_maintenance_request(const CommandSender& sender,
                                                                           const core::CancelToken& cancel,
                                                                           std::chrono::milliseconds limit);

}  // namespace velmora::worker
