#include "ui_cache_request.hpp"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "registry_texts.hpp"
#include "velmora/core/channel.hpp"
#include "velmora/core/log.hpp"

namespace velmora::settings::detail {

namespace {

constexpr std::uint8_t kUnclaimed = 0, kClaimed = 1, kAbandoned = 2;
constexpr auto kUiTimeout = std::chrono::seconds(2);
constexpr auto kPollStep = std::chrono::milliseconds(25);

using Claim = std::shared_ptr<std::atomic<std::uint8_t>>;

bool swap_claim(const Claim& claim, std::uint8_t to) {
  std::uint8_t expected = kUnclaimed;
  return claim->compare_exchange_strong(expected, to);
}

template <class T>
Result<T, std::string> wait_for_ui_cache_reply(core::Receiver<Result<T, std::string>>& rx, const core::CancelToken& cancel,
                                               const Claim& claim) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    if (cancel.is_cancelled() && swap_claim(claim, kAbandoned)) {
      return core::err(std::string(texts::kCancelledWaitingForStats));
    }
    auto elapsed = std::chrono::steady_clock::now() - start;
    if (elapsed >= kUiTimeout) break;
    auto step = std::min<std::chrono::steady_clock::duration>(kUiTimeout - elapsed, kPollStep);
    auto reply = rx.recv_until(std::chrono::steady_clock::now() + step);
    if (reply) return std::move(*reply);
    if (reply.error() == core::RecvError::Disconnected) {
      (void)swap_claim(claim, kAbandoned);
      return core::err(std::string(texts::kUiReplyChannelClosed));
    }
  }
  if (swap_claim(claim, kAbandoned)) {
    return core::err(std::string(texts::kUiDidNotRespond));
  }
  return core::err(std::string(texts::kUiOperationTimedOut));
}

template <class T>
Result<T, std::string> run_on_ui(const CacheRegistry& registry, const core::CancelToken& cancel,
                                 std::function<T(UiThreadCaches&)> work) {
  auto channel = core::reply_channel<Result<T, std::string>>();
  auto tx = std::move(channel.first);
  auto rx = std::move(channel.second);
  auto claim = std::make_shared<std::atomic<std::uint8_t>>(kUnclaimed);
  std::weak_ptr<UiThreadCaches> host = registry.ui;
  auto task = [tx, claim, host, ui_thread = registry.ui_thread, work]() mutable {
    if (!swap_claim(claim, kClaimed)) return;  // the requester gave up: no work, no reply
    Result<T, std::string> reply = core::err(std::string(texts::kWindowClosed));
    if (auto ui = host.lock(); ui && std::this_thread::get_id() == ui_thread && ui->window_alive()) reply = work(*ui);
    (void)tx.try_send(std::move(reply));
  };
  Result<void, std::string> posted = registry.ui ? registry.ui->post(std::move(task))
                                                 : Result<void, std::string>(core::err(std::string(texts::kNoEventLoop)));
  if (!posted) {
    (void)swap_claim(claim, kAbandoned);
    core::log_debug("velmora_desktop::cache_registry", texts::kDispatchFailed,
                    {{"error", posted.error()}});
    return core::err(std::string(texts::kEventLoopUnavailable));
  }
  // Our own sender copy must go, so that a task dropped unrun closes the channel.
  { auto drop = std::move(tx); }
  return wait_for_ui_cache_reply<T>(rx, cancel, claim);
}

}  // namespace

UiPictureCache picture_cache_of(CacheId id) {
  switch (id) {
    case CacheId::TimelineFilmstrips: return UiPictureCache::TimelineFilmstrips;
    case CacheId::TimelineWaveforms: return UiPictureCache::TimelineWaveforms;
    default: return UiPictureCache::LibraryThumbnails;
  }
}

Result<UiCacheStats, std::string> ui_read_all(const CacheRegistry& registry, const core::CancelToken& cancel) {
  return run_on_ui<UiCacheStats>(registry, cancel, [](UiThreadCaches& ui) {
    return UiCacheStats{ui.usage(UiPictureCache::LibraryThumbnails), ui.usage(UiPictureCache::TimelineFilmstrips),
                        ui.usage(UiPictureCache::TimelineWaveforms)};
  });
}

Result<CacheCounts, std::string> ui_read_one(const CacheRegistry& registry, UiPictureCache which, const core::CancelToken& cancel) {
  return run_on_ui<CacheCounts>(registry, cancel, [which](UiThreadCaches& ui) { return ui.usage(which); });
}

Result<CacheCounts, std::string> ui_clear_one(const CacheRegistry& registry, UiPictureCache which, const core::CancelToken& cancel) {
  return run_on_ui<CacheCounts>(registry, cancel, [which](UiThreadCaches& ui) { return ui.clear(which); });
}

}  // namespace velmora::settings::detail
