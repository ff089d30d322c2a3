// The preview worker's callbacks that need the UI's state or a dialog, one table.

#include "velmora/wiring/preview_context_port.hpp"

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
  void (*handle)(PreviewContextPort& port, const QVariantList& args);
};

QString qtext(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

const std::array<Route, 5> kRoutes{{
    {"ProjectState", "preview_playhead_frame",
     [](PreviewContextPort& p, const QVariantList&) { p.send(cmd::RenderFrame{p.globals().timeline_state().playhead()}); }},
    {"DropTargetState", "preview_viewport_resized",
     [](PreviewContextPort& p, const QVariantList& a) {
       const double scale = p.scale();
       p.send(cmd::SetViewportSize{device_pixels(a.value(0).toDouble(), scale), device_pixels(a.value(1).toDouble(), scale)});
     }},
    {"ProjectState", "open_import_dialog",
     [](PreviewContextPort& p, const QVariantList&) {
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
    // The file that replaces one missing media; the worker relinks it once the user picked one.
    {"ProjectState", "relink_media",
     [](PreviewContextPort& p, const QVariantList& a) {
       bridge::FilePickRequest request;
       request.kind = bridge::FilePickRequest::Kind::OpenFile;
       request.title = qtext(texts::kRelinkMediaTitle);
       request.name_filters = {qtext(texts::kRelinkMediaFilter), qtext(texts::kRelinkVideoFilter),
                               qtext(texts::kRelinkAudioFilter), qtext(texts::kRelinkImagesFilter)};
       p.picker().pick(request, [weak = p.weak_sender(), media = a.value(0).toString().toStdString()](const QStringList& paths) {
         auto to = weak.lock();
         if (to && !paths.isEmpty()) (void)to->send(cmd::RelinkMedia{media, paths.front().toStdString()});
       });
     }},
    {"ProjectState", "relink_folder",
     [](PreviewContextPort& p, const QVariantList&) {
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

void PreviewContextPort::call(const bridge::UiCall& call) {
  for (const Route& r : kRoutes) {
    if (call.global == QLatin1String(r.global) && call.callback == QLatin1String(r.callback)) {
      r.handle(*this, call.args);
      return;
    }
  }
}

}  // namespace velmora::wiring
