#include "velmora/wiring/export_output_port.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "velmora/core/log.hpp"
#include "wiring_texts.hpp"

namespace velmora::wiring {

namespace {

void log_reveal_failed(const QString& path) {
  core::log_warn(texts::kTarget, texts::kLogRevealFailed, {{"path", path.toStdString()}});
}

bool open_folder(const QFileInfo& file) { return QProcess::startDetached(QStringLiteral("xdg-open"), {file.absolutePath()}); }

}  // namespace

bool reveal_in_file_browser(const QString& path) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.isAbsolute() || !info.exists()) return false;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return open_folder(info);
  QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                     QStringLiteral("/org/freedesktop/FileManager1"),
                                                     QStringLiteral("org.freedesktop.FileManager1"),
                                                     QStringLiteral("ShowItems"));
  call << QStringList{QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded)} << QString();
  // Answered later on the UI thread: the window never waits for the bus. Without a file manager
  // on the bus, the folder opens with xdg-open instead.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000));
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [info, path](QDBusPendingCallWatcher* done) {
    done->deleteLater();
    if (done->isError() && !open_folder(info)) log_reveal_failed(path);
  });
  return true;
}

void ExportOutputPort::call(const bridge::UiCall& call) {
  if (call.global != QLatin1String("ExportDialogState")) return;
  if (call.callback == QLatin1String("reveal_export_output")) {
    const QString path = globals_.export_dialog_state().export_destination();
    if (!reveal_(path)) log_reveal_failed(path);
  }
}

}  // namespace velmora::wiring
