#pragma once
// Files dragged from the system's file manager onto the main window. The filter watches the
// window's drag events and keeps AppShellState's file drag current, which the window's drop
// overlay and the timeline read:
//
//   enter    importable files (by extension) are counted; none: the drag is not taken and
//            nothing changes. Else file_drag_active, file_drag_count, file_drag_audio_only and
//            the pointer in file_drag_x/y
//   move     the pointer
//   leave    everything back: not active, count 0, pointer (-1, -1)
//   drop     the same reset, then one DropImportFiles with every importable regular file in
//            the drag's order, and the lane row and tick under the pointer when it lies on the
//            timeline. Other files are skipped ("ignored unsupported dropped file"); a FIFO or
//            device is refused with its reason in the error dialog, without being opened.
//
// Qt hands over all files of a drag in one event, so one drop is one batch.

#include <QObject>
#include <QPointF>
#include <QStringList>

#include "velmora/bridge/ui_globals.hpp"
#include "velmora/worker/command.hpp"

namespace velmora::wiring {

class FileDropFilter final : public QObject {
 public:
  FileDropFilter(bridge::UiGlobals& globals, worker::CommandSender sender, QObject* parent = nullptr)
      : QObject(parent), globals_(globals), sender_(std::move(sender)) {}

  bool eventFilter(QObject* watched, QEvent* event) override;

  // The steps above, for the window's events and for tests.
  bool enter(const QStringList& paths, QPointF at);
  void move(QPointF at);
  void leave();
  void drop(const QStringList& paths, QPointF at);

 private:
  bridge::UiGlobals& globals_;
  worker::CommandSender sender_;
};

}  // namespace velmora::wiring
