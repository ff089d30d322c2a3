#include "velmora/bridge/qt_ui_poster.hpp"

#include <QCoreApplication>
#include <QMetaObject>
#include <utility>

namespace velmora::bridge {

QtUiPoster::QtUiPoster(QObject* target)
    : target_(target), loop_ended_(std::make_shared<std::atomic<bool>>(false)) {
  if (QCoreApplication* app = QCoreApplication::instance()) {
    QObject::connect(app, &QCoreApplication::aboutToQuit, [ended = loop_ended_] { ended->store(true); });
  }
}

core::Result<void, std::string> QtUiPoster::post(std::function<void()> closure) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || loop_ended_->load()) return core::err(std::string(core::kNoUiEventLoopText));
  // Copying the guard only touches its shared reference count, which is safe from any thread;
  // it is dereferenced on the UI thread, where the target is also destroyed.
  const bool queued = QMetaObject::invokeMethod(
      app,
      [target = target_, closure = std::move(closure)] {
        if (!target.isNull()) closure();
      },
      Qt::QueuedConnection);
  if (!queued) return core::err(std::string(core::kNoUiEventLoopText));
  return {};
}

}  // namespace velmora::bridge
