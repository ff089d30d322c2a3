#pragma once
// Posting row updates of the sound-effect and template catalogues from their download and
// import threads to the UI thread. A failed post loses that one update (the next one carries
// the current state) and is logged once as a warning; the background work goes on.

#include <functional>
#include <string>

#include "velmora/core/result.hpp"

namespace velmora::settings {

// The program-wide handle that lets other threads post closures to the UI thread.
class UiEventLoopProxy {
 public:
  virtual ~UiEventLoopProxy() = default;
  // The toolkit's error text when the event loop has ended.
  virtual core::Result<void, std::string> post(std::function<void()> closure) = 0;
};

// The text logged when there is no event loop yet.
inline constexpr const char* kNoUiEventLoopText = "the UI event loop is not running";

// `update` is the UI's closure, holding its payload and a weak window handle. `proxy` is null
// until the UI is up. Failures log WARN "sfx UI update failed: ..." (velmora_desktop::sfx) or
// "templates UI update failed: ..." (velmora_desktop::templates).
void post_sfx_ui_update(UiEventLoopProxy* proxy, std::function<void()> update);
void post_templates_ui_update(UiEventLoopProxy* proxy, std::function<void()> update);

}  // namespace velmora::settings
