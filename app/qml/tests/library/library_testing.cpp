#include "library_testing.hpp"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace velmora::ui_testing {

void FakeFilePicker::pick(const bridge::FilePickRequest& request, std::function<void(QStringList paths)> done) {
  requests.append(request);
  QTimer::singleShot(0, [paths = answer, done = std::move(done)] { done(paths); });
}

QString LibraryTesting::make_media(const QString& name) {
  const QString path = dir_.filePath(name);
  QStringList args{"-v", "error", "-y", "-f", "lavfi"};
  if (name.endsWith(".wav")) {
    args << "-i" << "sine=frequency=440:duration=2" << path;
  } else if (name.endsWith(".png")) {
    args << "-i" << "testsrc=size=160x90:rate=1" << "-frames:v" << "1" << path;
  } else {
    args << "-i" << "testsrc=size=160x90:rate=30:duration=2" << "-f" << "lavfi" << "-i"
         << "sine=frequency=220:duration=2" << "-c:v" << "libx264" << "-pix_fmt" << "yuv420p" << "-c:a" << "aac"
         << "-shortest" << path;
  }
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg", args);
  if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) return {};
  return path;
}

QString LibraryTesting::make_fifo(const QString& name) {
  const QString path = dir_.filePath(name);
  if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0) return {};
  return path;
}

bool LibraryTesting::move_file(const QString& from, const QString& to) { return QFile::rename(from, to); }

QStringList LibraryTesting::last_picker_filters() const {
  return picker_.requests.isEmpty() ? QStringList() : picker_.requests.back().name_filters;
}

namespace {

QMimeData* file_urls(const QStringList& paths) {
  auto* mime = new QMimeData;
  QList<QUrl> urls;
  for (const QString& p : paths) urls.append(QUrl::fromLocalFile(p));
  mime->setUrls(urls);
  return mime;
}

}  // namespace

void LibraryTesting::install_file_drop(QQuickItem* item) {
  if (item != nullptr && item->window() != nullptr) item->window()->installEventFilter(&drop_filter_);
}

void LibraryTesting::drag_files_in(QQuickItem* item, const QStringList& paths, double x, double y) {
  if (item == nullptr || item->window() == nullptr) return;
  std::unique_ptr<QMimeData> mime(file_urls(paths));
  QDragEnterEvent enter(QPointF(x, y).toPoint(), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(item->window(), &enter);
}

void LibraryTesting::drag_files_out(QQuickItem* item) {
  if (item == nullptr || item->window() == nullptr) return;
  QDragLeaveEvent leave;
  QCoreApplication::sendEvent(item->window(), &leave);
}

void LibraryTesting::drop_files(QQuickItem* item, const QStringList& paths, double x, double y) {
  if (item == nullptr || item->window() == nullptr) return;
  drag_files_in(item, paths, x, y);
  std::unique_ptr<QMimeData> mime(file_urls(paths));
  QDropEvent drop(QPointF(x, y), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(item->window(), &drop);
}

}  // namespace velmora::ui_testing
