#pragma once
// What the library's worker tests drive from QML (LibraryTesting in Velmora.Testing): media files
// made with the ffmpeg command line in a scratch folder, the file dialog's answer (a fake
// FilePicker, so no real dialog ever opens), and files dropped onto the window as the system's
// file manager drops them.

#include <QObject>
#include <QPointF>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "velmora/bridge/ports.hpp"

class QQuickItem;

namespace velmora::ui_testing {

// Answers every dialog with the paths set last, on a later turn of the event loop.
class FakeFilePicker final : public bridge::FilePicker {
 public:
  void pick(const bridge::FilePickRequest& request, std::function<void(QStringList paths)> done) override;

  QStringList answer;
  QList<bridge::FilePickRequest> requests;  // every dialog asked for
};

class LibraryTesting final : public QObject {
  Q_OBJECT

 public:
  // `drop_filter` is the window's drop handling, installed on a test window by install_file_drop.
  LibraryTesting(FakeFilePicker& picker, QObject& drop_filter) : picker_(picker), drop_filter_(drop_filter) {}

  // A 2 s media file named `name` in the scratch folder: "*.mp4" video with sound, "*.wav" a
  // tone, "*.png" a still; the path, or "" when ffmpeg failed.
  Q_INVOKABLE QString make_media(const QString& name);
  // A FIFO with no writer (opening it would block).
  Q_INVOKABLE QString make_fifo(const QString& name);
  Q_INVOKABLE QString scratch_path(const QString& name) const { return dir_.filePath(name); }
  Q_INVOKABLE bool move_file(const QString& from, const QString& to);

  Q_INVOKABLE void set_picker_answer(const QStringList& paths) { picker_.answer = paths; }
  Q_INVOKABLE int picker_requests() const { return static_cast<int>(picker_.requests.size()); }
  Q_INVOKABLE QStringList last_picker_filters() const;

  // The drop handling on `item`'s window, and files dragged in, moved and dropped at a window
  // point as the window system delivers them.
  Q_INVOKABLE void install_file_drop(QQuickItem* item);
  Q_INVOKABLE void drag_files_in(QQuickItem* item, const QStringList& paths, double x, double y);
  Q_INVOKABLE void drag_files_out(QQuickItem* item);
  Q_INVOKABLE void drop_files(QQuickItem* item, const QStringList& paths, double x, double y);

 private:
  FakeFilePicker& picker_;
  QObject& drop_filter_;
  QTemporaryDir dir_;
};

}  // namespace velmora::ui_testing
