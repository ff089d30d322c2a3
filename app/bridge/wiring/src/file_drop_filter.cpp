// Files dropped onto the window.

#include "velmora/wiring/file_drop_filter.hpp"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "velmora/bridge/rules/file_drop.hpp"
#include "velmora/core/log.hpp"
#include "velmora/wiring/session_link.hpp"
#include "wiring_texts.hpp"

namespace velmora::wiring {

namespace {

QStringList local_paths(const QMimeData* mime) {
  QStringList paths;
  if (mime == nullptr) return paths;
  for (const QUrl& url : mime->urls()) {
    if (url.isLocalFile()) paths.append(url.toLocalFile());
  }
  return paths;
}

bridge::rules::TimelineDropFrame drop_frame(bridge::UiGlobals& g) {
  const bridge::AppShellState& a = g.app_shell_state();
  bridge::rules::TimelineDropFrame f;
  f.editor_shown = !a.launch_visible();
  f.preview_maximized = a.preview_maximized();
  f.body_x = a.timeline_body_x();
  f.body_y = a.timeline_body_y();
  f.body_width = a.timeline_body_width();
  f.body_height = a.timeline_body_height();
  f.lanes_x = a.timeline_lanes_x();
  f.lanes_y = a.timeline_lanes_y();
  f.row_pitch = a.timeline_row_pitch();
  f.scroll_x = g.timeline_viewport().scroll_x();
  f.scroll_y = g.timeline_viewport().scroll_y();
  f.zoom = g.timeline_state().zoom();
  return f;
}

}  // namespace

bool FileDropFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter: {
      auto* e = static_cast<QDragEnterEvent*>(event);
      if (enter(local_paths(e->mimeData()), e->position())) {
        e->acceptProposedAction();
      } else {
        e->ignore();
      }
      return true;
    }
    case QEvent::DragMove: {
      auto* e = static_cast<QDragMoveEvent*>(event);
      move(e->position());
      e->acceptProposedAction();
      return true;
    }
    case QEvent::DragLeave:
      leave();
      return true;
    case QEvent::Drop: {
      auto* e = static_cast<QDropEvent*>(event);
      drop(local_paths(e->mimeData()), e->position());
      e->acceptProposedAction();
      return true;
    }
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

bool FileDropFilter::enter(const QStringList& paths, QPointF at) {
  int pictures = 0;
  int sounds = 0;
  for (const QString& path : paths) {
    const std::string p = path.toStdString();
    if (!bridge::rules::is_importable_media_path(p)) continue;
    if (bridge::rules::is_audio_file_path(p)) {
      ++sounds;
    } else {
      ++pictures;
    }
  }
  if (pictures + sounds == 0) return false;
  bridge::AppShellState& a = globals_.app_shell_state();
  a.set_file_drag_count(pictures + sounds);
  a.set_file_drag_audio_only(pictures == 0);
  move(at);
  a.set_file_drag_active(true);
  return true;
}

void FileDropFilter::move(QPointF at) {
  globals_.app_shell_state().set_file_drag_x(at.x());
  globals_.app_shell_state().set_file_drag_y(at.y());
}

void FileDropFilter::leave() {
  bridge::AppShellState& a = globals_.app_shell_state();
  a.set_file_drag_active(false);
  a.set_file_drag_over_timeline(false);
  a.set_file_drag_count(0);
  a.set_file_drag_x(-1);
  a.set_file_drag_y(-1);
}

void FileDropFilter::drop(const QStringList& paths, QPointF at) {
  leave();
  worker::cmd::DropImportFiles command;
  QStringList refused;
  for (const QString& path : paths) {
    const std::string p = path.toStdString();
    if (!bridge::rules::is_importable_media_path(p)) {
      core::log_warn(texts::kTarget, texts::kLogUnsupportedDrop, {{"path", p}});
      continue;
    }
    if (auto refusal = bridge::rules::import_refusal(p)) {
      core::log_warn(texts::kTarget, *refusal);
      refused.append(display_message(*refusal));
      continue;
    }
    command.files.emplace_back(p);
  }
  if (!refused.isEmpty()) globals_.project_state().set_project_message(refused.join(QLatin1Char('\n')));
  if (command.files.empty()) return;
  if (const auto point = bridge::rules::timeline_drop_point(drop_frame(globals_), at.x(), at.y())) {
    command.target = worker::cmd::DropTarget{point->row, point->tick};
  }
  (void)sender_.send(std::move(command));
}

}  // namespace velmora::wiring
