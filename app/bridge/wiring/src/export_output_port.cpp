#include "velmora/wiring/export_output_port.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QUrl>

#include "velmora/core/log.hpp"
#include "wiring_texts.hpp"

namespace velmora::wiring {

namespace {

QString qtext(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

void log_reveal_failed(const QString& path) {
  core::log_warn(texts::kTarget, texts::kLogRevealFailed, {{"path", path.toStdString()}});
}

bool open_folder(const QFileInfo& file) { return QProcess::startDetached(QStringLiteral("xdg-open"), {file.absolutePath()}); }

}  // namespace

bridge::FilePickRequest export_destination_request(const QString& current) {
  bridge::FilePickRequest request;
  request.kind = bridge::FilePickRequest::Kind::SaveFile;
  request.title = qtext(texts::kExportDialogTitle);
  request.name_filters = {qtext(texts::kExportDialogFilter)};
  const QFileInfo info(current);
  if (!current.isEmpty() && info.dir().exists() && info.isAbsolute()) request.start_folder = info.absolutePath();
  request.suggested_name = info.fileName().isEmpty() ? QStringLiteral("untitled.mp4") : info.fileName();
  return request;
}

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
  bridge::ExportDialogState& state = globals_.export_dialog_state();
  if (call.callback == QLatin1String("choose_export_destination")) {
    picker_.pick(export_destination_request(state.export_destination()), [to = QPointer<bridge::ExportDialogState>(&state)](
                                                                            const QStringList& paths) {
      if (to && !paths.isEmpty() && !paths.front().isEmpty()) to->set_export_destination(paths.front());
    });
  } else if (call.callback == QLatin1String("reveal_export_output")) {
    const QString path = state.export_destination();
    if (!reveal_(path)) log_reveal_failed(path);
  }
}

}  // namespace velmora::wiring
