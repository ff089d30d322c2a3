#pragma once
// The UI thread as the cache registry reaches it: tasks posted to the UI event loop, whether the
// main window still exists, and the three picture caches kept on the UI thread (library
// thumbnails, timeline filmstrips, timeline waveforms), measured or emptied there. The
// registry's request claims the task first and waits for the reply; a task that runs after the
// window went replies "the Velmora window is closed" (the registry's side).

#include <QObject>
#include <QPointer>

#include "velmora/bridge/qt_ui_poster.hpp"
#include "velmora/library/picture_caches.hpp"
#include "velmora/settings/neighbours.hpp"

namespace velmora::wiring {

class UiCacheLink final : public settings::UiThreadCaches {
 public:
  // On the UI thread; `window` is the main window, `caches` outlives this link.
  UiCacheLink(QObject* window, library::PictureCaches& caches) : window_(window), poster_(window), caches_(caches) {}

  core::Result<void, std::string> post(std::function<void()> closure) override { return poster_.post(std::move(closure)); }
  bool window_alive() override { return !window_.isNull(); }
  settings::CacheCounts usage(settings::UiPictureCache cache) override;
  settings::CacheCounts clear(settings::UiPictureCache cache) override;

 private:
  QPointer<QObject> window_;
  bridge::QtUiPoster poster_;
  library::PictureCaches& caches_;
};

}  // namespace velmora::wiring
