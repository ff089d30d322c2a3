// UI callbacks to preview worker commands, one table.

#include "velmora/wiring/preview_port.hpp"

#include <array>
#include <cmath>
#include <limits>

#include "wiring_texts.hpp"

namespace velmora::wiring {

namespace {

namespace cmd = worker::cmd;

struct Route {
  const char* global;
  const char* callback;
  void (*handle)(PreviewPort& port, const QVariantList& args);
};

QString qtext(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::int64_t tick_arg(const QVariantList& args, int i) { return args.value(i).toLongLong(); }

const std::array<Route, 10> kRoutes{{
    {"ProjectState", "request_frame", [](PreviewPort& p, const QVariantList& a) { p.send(cmd::RenderFrame{tick_arg(a, 0)}); }},
    {"ProjectState", "playhead_moved", [](PreviewPort& p, const QVariantList& a) { p.send(cmd::RenderFrame{tick_arg(a, 0)}); }},
    {"ProjectState", "preview_playhead_frame",
     [](PreviewPort& p, const QVariantList&) { p.send(cmd::RenderFrame{p.globals().timeline_state().playhead()}); }},
    {"ProjectState", "refresh_frame", [](PreviewPort& p, const QVariantList& a) { p.send(cmd::RefreshFrame{tick_arg(a, 0)}); }},
    {"DropTargetState", "preview_viewport_resized",
     [](PreviewPort& p, const QVariantList& a) {
       const double scale = p.scale();
       p.send(cmd::SetViewportSize{device_pixels(a.value(0).toDouble(), scale), device_pixels(a.value(1).toDouble(), scale)});
     }},
    {"ProjectState", "toggle_main_track_magnet",
     [](PreviewPort& p, const QVariantList& a) { p.send(cmd::ToggleMainTrackMagnet{a.value(0).toBool()}); }},
    {"ProjectState", "undo", [](PreviewPort& p, const QVariantList&) { p.send(cmd::Undo{}); }},
    {"ProjectState", "redo", [](PreviewPort& p, const QVariantList&) { p.send(cmd::Redo{}); }},
    {"ProjectState", "open_import_dialog",
     [](PreviewPort& p, const QVariantList&) {
       bridge::FilePickRequest request;
       request.kind = bridge::FilePickRequest::Kind::OpenFiles;
       request.title = qtext(texts::kMediaDialogTitle);
       request.name_filters = {qtext(texts::kMediaDialogFilter), qtext(texts::kAllFilesFilter)};
       p.picker().pick(request, [weak = p.weak_sender()](const QStringList& paths) {
         auto to = weak.lock();
         if (!to) return;
         for (const QString& path : paths) (void)to->send(cmd::ImportMedia{std::filesystem::path(path.toStdString())});
       });
     }},
    {"ProjectState", "relink_folder",
     [](PreviewPort& p, const QVariantList&) {
       bridge::FilePickRequest request;
       request.kind = bridge::FilePickRequest::Kind::Folder;
       request.title = qtext(texts::kRelinkFolderTitle);
       p.picker().pick(request, [weak = p.weak_sender()](const QStringList& paths) {
         auto to = weak.lock();
         if (to && !paths.isEmpty()) (void)to->send(cmd::RelinkFolder{std::filesystem::path(paths.front().toStdString())});
       });
     }},
}};

}  // namespace

std::uint32_t device_pixels(double logical, double scale) {
  const double scaled = logical * scale;
  if (!(scaled > 0)) return 0;
  if (scaled >= static_cast<double>(std::numeric_limits<std::uint32_t>::max())) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(std::llround(scaled));
}

void PreviewPort::call(const bridge::UiCall& call) {
  for (const Route& r : kRoutes) {
    if (call.global == QLatin1String(r.global) && call.callback == QLatin1String(r.callback)) {
      r.handle(*this, call.args);
      return;
    }
  }
}

}  // namespace velmora::wiring
