// The preview worker's callbacks that need the UI's state or a dialog, one table.

#include "velmora/wiring/preview_context_port.hpp"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "velmora/bridge/rules/file_drop.hpp"
#include "velmora/core/log.hpp"
#include "velmora/wiring/session_link.hpp"
#include "wiring_texts.hpp"

namespace velmora::wiring {

namespace {

namespace cmd = worker::cmd;

struct Route {
  const char* global;
  const char* callback;
  void (*handle)(PreviewContextPort& port, const QVariantList& args);
};

QString qtext(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

bridge::FilePickRequest media_request(bridge::FilePickRequest::Kind kind) {
  bridge::FilePickRequest request;
  request.kind = kind;
  request.name_filters = {qtext(texts::kMediaFilter), qtext(texts::kVideoFilter), qtext(texts::kAudioFilter),
                          qtext(texts::kImagesFilter)};
  return request;
}

// The chosen files that may be imported, in the dialog's order; the others' reasons go to the
// error dialog (a FIFO or device is never opened).
std::vector<std::filesystem::path> importable(PreviewContextPort& p, const QStringList& paths) {
  std::vector<std::filesystem::path> out;
  QStringList refused;
  for (const QString& path : paths) {
    std::filesystem::path file(path.toStdString());
    if (auto refusal = bridge::rules::import_refusal(file)) {
      core::log_warn(texts::kTarget, *refusal);
      refused.append(display_message(*refusal));
      continue;
    }
    out.push_back(std::move(file));
  }
  if (!refused.isEmpty()) p.globals().project_state().set_project_message(refused.join(QLatin1Char('\n')));
  return out;
}

const std::array<Route, 7> kRoutes{{
    {"ProjectState", "preview_playhead_frame",
     [](PreviewContextPort& p, const QVariantList&) { p.send(cmd::RenderFrame{p.globals().timeline_state().playhead()}); }},
    {"DropTargetState", "preview_viewport_resized",
     [](PreviewContextPort& p, const QVariantList& a) {
       const double scale = p.scale();
       p.send(cmd::SetViewportSize{device_pixels(a.value(0).toDouble(), scale), device_pixels(a.value(1).toDouble(), scale)});
     }},
    // One import per chosen file, in the dialog's order.
    {"ProjectState", "open_import_dialog",
     [](PreviewContextPort& p, const QVariantList&) {
       p.picker().pick(media_request(bridge::FilePickRequest::Kind::OpenFiles),
                       [&p, weak = p.weak_sender()](const QStringList& paths) {
                         auto to = weak.lock();
                         if (!to) return;
                         for (auto& file : importable(p, paths)) (void)to->send(cmd::ImportMedia{std::move(file)});
                       });
     }},
    {"ProjectState", "relink_media",
     [](PreviewContextPort& p, const QVariantList& a) {
       p.picker().pick(media_request(bridge::FilePickRequest::Kind::OpenFile),
                       [&p, weak = p.weak_sender(), media = a.value(0).toString().toStdString()](const QStringList& paths) {
                         auto to = weak.lock();
                         if (!to) return;
                         for (auto& file : importable(p, paths.mid(0, 1))) (void)to->send(cmd::RelinkMedia{media, file.string()});
                       });
     }},
    {"ProjectState", "relink_folder",
     [](PreviewContextPort& p, const QVariantList&) {
       bridge::FilePickRequest request;
       request.kind = bridge::FilePickRequest::Kind::Folder;
       p.picker().pick(request, [weak = p.weak_sender()](const QStringList& paths) {
         auto to = weak.lock();
         if (to && !paths.isEmpty()) (void)to->send(cmd::RelinkFolder{std::filesystem::path(paths.front().toStdString())});
       });
     }},
    // The export file: starts in the current destination's folder when that exists, suggesting
    // its file name (else "untitled.mp4"); the extension is left as chosen.
    {"ExportDialogState", "choose_export_destination",
     [](PreviewContextPort& p, const QVariantList&) {
       const QFileInfo current(p.globals().export_dialog_state().export_destination());
       bridge::FilePickRequest request;
       request.kind = bridge::FilePickRequest::Kind::SaveFile;
       request.name_filters = {qtext(texts::kExportFilter)};
       if (!current.filePath().isEmpty() && current.dir().exists()) request.start_folder = current.absolutePath();
       request.suggested_name = current.fileName().isEmpty() ? qtext(texts::kExportDefaultName) : current.fileName();
       p.picker().pick(request, [state = QPointer<bridge::ExportDialogState>(&p.globals().export_dialog_state())](
                                    const QStringList& paths) {
         if (state && !paths.isEmpty()) state->set_export_destination(paths.front());
       });
     }},
    {"ProjectState", "drop_import_files",
     [](PreviewContextPort& p, const QVariantList& a) {
       const LibraryDropTarget target{a.value(1).toString().toStdString(), a.value(2).toLongLong(),
                                      a.value(3).toLongLong(), a.value(4).toLongLong()};
       if (auto drop = library_drop_command(a.value(0).toString().toStdString(), target, p.catalogues())) {
         p.send(std::move(*drop));
       }
     }},
}};

}  // namespace

std::uint32_t device_pixels(double logical, double scale) {
  const double scaled = logical * scale;
  if (!(scaled > 0)) return 0;
  if (scaled >= static_cast<double>(std::numeric_limits<std::uint32_t>::max())) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(std::llround(scaled));
}

void PreviewContextPort::call(const bridge::UiCall& call) {
  for (const Route& r : kRoutes) {
    if (call.global == QLatin1String(r.global) && call.callback == QLatin1String(r.callback)) {
      r.handle(*this, call.args);
      return;
    }
  }
}

}  // namespace velmora::wiring
