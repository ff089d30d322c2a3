#pragma once
// The library's long-lived worker threads: each owns its state, takes requests from its own
// unbounded channel and ends when every sender is gone, or at once when its owner shuts it down.
//
//   auto worker = spawn_worker<Req>("velmora-luts", [](core::Receiver<Req> rx, const core::CancelToken& stop) {
//     while (auto r = next_request(rx, stop)) handle(*r);
//   });
//   ui_callback = [tx = worker->sender()] { (void)tx.send(Req{}); };
//   ...
//   worker->shutdown();  // raises stop, drops the handle's sender, joins
//
// Shutting down never waits for senders held elsewhere (UI callbacks): the stop token ends the
// wait for the next request within kStopPoll, and long work (downloads, encodes) takes the same
// token as its cancel flag. So the program stops and joins every worker before it tears down the
// libraries the workers use.

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "velmora/core/cancel.hpp"
#include "velmora/core/channel.hpp"
#include "velmora/core/result.hpp"
#include "velmora/core/thread.hpp"

namespace velmora::library {

// How soon an idle worker notices a shutdown.
inline constexpr std::chrono::milliseconds kStopPoll{100};

template <class Request>
class WorkerHandle {
 public:
  WorkerHandle(core::Sender<Request> sender, std::shared_ptr<core::CancelToken> stop, std::thread thread)
      : sender_(std::move(sender)), stop_(std::move(stop)), thread_(std::move(thread)) {}
  WorkerHandle(const WorkerHandle&) = delete;
  WorkerHandle& operator=(const WorkerHandle&) = delete;
  ~WorkerHandle() { shutdown(); }

  // Clone it into the callbacks that send requests.
  const core::Sender<Request>& sender() const { return *sender_; }
  const core::CancelToken& stop_token() const { return *stop_; }

  // Asks the thread to end at its next waiting point, without waiting for it.
  void request_stop() { stop_->cancel(); }
  // Raises stop, drops this handle's sender and waits for the thread. Idempotent.
  void shutdown() {
    stop_->cancel();
    sender_.reset();
    if (thread_.joinable()) thread_.join();
  }
  // Drops this handle's sender and waits until the thread has served what is queued and ended
  // because every other sender is gone too (tests, and orderly ends of one-shot work).
  void finish() {
    sender_.reset();
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::optional<core::Sender<Request>> sender_;
  std::shared_ptr<core::CancelToken> stop_;
  std::thread thread_;
};

template <class Request>
using WorkerSpawn = core::Result<std::unique_ptr<WorkerHandle<Request>>, std::string>;

// Starts `body(receiver, stop)` on a thread named `name`; the error is the operating system's
// text when the thread cannot be created (nothing is started then).
template <class Request, class Body>
WorkerSpawn<Request> spawn_worker(std::string name, Body body) {
  auto [tx, rx] = core::channel<Request>();
  auto stop = std::make_shared<core::CancelToken>();
  try {
    std::thread thread = core::spawn_named(std::move(name), [rx = std::move(rx), stop, body = std::move(body)]() mutable {
      body(std::move(rx), *stop);
    });
    return std::make_unique<WorkerHandle<Request>>(std::move(tx), std::move(stop), std::move(thread));
  } catch (const std::system_error& e) {
    return core::err(std::string(e.code().message()));
  }
}

// The next request; none once the channel is closed and empty, or once `stop` is raised.
template <class T>
std::optional<T> next_request(core::Receiver<T>& requests, const core::CancelToken& stop) {
  while (!stop.is_cancelled()) {
    auto r = requests.recv_timeout(kStopPoll);
    if (r) return std::move(*r);
    if (r.error() == core::RecvError::Disconnected) return std::nullopt;
  }
  return std::nullopt;
}

// Waits up to `limit` for a request (less when stop is raised meanwhile): the request, or the
// reason there is none (Timeout, or Disconnected, which a raised stop also gives).
template <class T>
core::Result<T, core::RecvError> next_request_within(core::Receiver<T>& requests, const core::CancelToken& stop,
                                                    std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (stop.is_cancelled()) return core::err(core::RecvError::Disconnected);
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return core::err(core::RecvError::Timeout);
    auto r = requests.recv_until(std::min(deadline, now + kStopPoll));
    if (r || r.error() == core::RecvError::Disconnected) return r;
  }
}

}  // namespace velmora::library
