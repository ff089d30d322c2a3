#pragma once
// Posting work to the assistant view: a closure runs only on the recorded UI thread and only
// while the view lives. `ask` waits a bounded time for the UI's answer.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "velmora/agent/assistant_view.hpp"
#include "velmora/core/channel.hpp"

namespace velmora::agent::detail {

// Posts `body` for the view; the toolkit's error when the event loop will not take it.
inline core::Result<void, std::string> post_to_view(const AssistantUi& ui, std::function<void(AssistantView&)> body) {
  if (!ui.poster) return core::err(std::string(core::kNoUiEventLoopText));
  return ui.poster->post([weak = ui.view, thread = ui.ui_thread, body = std::move(body)] {
    if (std::this_thread::get_id() != thread) return;
    if (auto view = weak.lock()) body(*view);
  });
}

// A UI effect whose failure to post is of no consequence (the UI is gone).
inline void effect(const AssistantUi& ui, std::function<void(AssistantView&)> body) {
  (void)post_to_view(ui, std::move(body));
}

enum class AskError { Post, Timeout, Dropped };

template <class T>
struct Asked {
  std::optional<T> value;
  AskError error = AskError::Timeout;
  std::string post_error;
};

// Posts `body` and waits up to `limit` for its answer. `body` gets the view, or null when the
// view is gone or the closure runs on another thread than the recorded UI thread.
template <class T>
Asked<T> ask(const AssistantUi& ui, std::function<T(AssistantView*)> body, std::chrono::milliseconds limit) {
  auto channel = core::reply_channel<T>();
  core::Receiver<T> rx = std::move(channel.second);
  Asked<T> out;
  if (!ui.poster) {
    out.error = AskError::Post;
    out.post_error = std::string(core::kNoUiEventLoopText);
    return out;
  }
  auto posted = ui.poster->post(
      [tx = std::move(channel.first), weak = ui.view, thread = ui.ui_thread, body = std::move(body)] {
        std::shared_ptr<AssistantView> view;
        if (std::this_thread::get_id() == thread) view = weak.lock();
        (void)tx.try_send(body(view.get()));
      });
  if (!posted) {
    out.error = AskError::Post;
    out.post_error = posted.error();
    return out;
  }
  auto got = rx.recv_timeout(limit);
  if (got) {
    out.value = std::move(*got);
  } else {
    out.error = got.error() == core::RecvError::Timeout ? AskError::Timeout : AskError::Dropped;
  }
  return out;
}

}  // namespace velmora::agent::detail
