#pragma once
// Posting row updates of the sound-effect and template catalogues from their download and
// import threads to the UI thread. A failed post loses that one update (the next one carries
// the current state) and is logged once as a warning; the background work goes on.

#include <functional>
#include <string>

#include "velmora/core/ui_poster.hpp"

namespace velmora::settings {

// `update` is the UI's closure, holding its payload and a weak window handle. `poster` is null
// until the UI is up. Failures log WARN "sfx UI update failed: ..." (velmora_desktop::sfx) or
// "templates UI update failed: ..." (velmora_desktop::templates).
void post_sfx_ui_update(core::UiPoster* poster, std::function<void()> update);
void post_templates_ui_update(core::UiPoster* poster, std::function<void()> update);

}  // namespace velmora::settings
