#pragma once
// How a worker thread reaches the UI thread: it posts a closure, and the UI runs it later on its
// own thread. Every worker receives one `UiPoster`; none of them touches a UI object directly.
//
//   poster.post([rows = std::move(rows), &model] { model.replace(rows); });
//
// A post can fail once the UI's event loop has ended; the closure is then dropped unrun and the
// toolkit's text comes back. A closure whose UI target is gone by the time it runs must do
// nothing (the Qt poster guards its target), so posting never needs to know the UI's lifetime.

#include <functional>
#include <string>

#include "velmora/core/result.hpp"

namespace velmora::core {

class UiPoster {
 public:
  virtual ~UiPoster() = default;
  // Queues `closure` for the UI thread; the error is the toolkit's text when it cannot.
  virtual Result<void, std::string> post(std::function<void()> closure) = 0;
};

// The text a worker logs when it has no UI to post to yet.
inline constexpr const char* kNoUiEventLoopText = "the UI event loop is not running";

}  // namespace velmora::core
