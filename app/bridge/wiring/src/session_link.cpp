// The editing session and the UI globals.

#include "velmora/wiring/session_link.hpp"

#include <QCoreApplication>
#include <array>

#include "velmora/bridge/rules/list_steps.hpp"
#include "velmora/core/display_text.hpp"
#include "velmora/core/log.hpp"
#include "velmora/core/utf8.hpp"
#include "wiring_texts.hpp"

namespace velmora::wiring {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
QString qtext(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The entries of the callback table.
using Handler = void (*)(bridge::UiGlobals&, const core::Sender<session::SessionRequest>&, bridge::FilePicker&,
                         const QVariantList&);

struct Route {
  const char* global;
  const char* callback;
  Handler handle;
};

void send(const core::Sender<session::SessionRequest>& to, session::SessionRequest request) {
  (void)to.send(std::move(request));  // a session that has ended drops it
}

const std::array<Route, 5> kRoutes{{
    {"ProjectState", "new_project",
     [](bridge::UiGlobals&, const auto& s, bridge::FilePicker&, const QVariantList&) {
       send(s, session::req::NewProject{});
     }},
    {"ProjectState", "open_project",
     [](bridge::UiGlobals&, const auto& s, bridge::FilePicker&, const QVariantList& args) {
       send(s, session::req::OpenDraft{args.value(0).toString().toStdString()});
     }},
    {"ProjectState", "import_project_file",
     [](bridge::UiGlobals&, const auto& s, bridge::FilePicker& picker, const QVariantList&) {
       bridge::FilePickRequest request;
       request.kind = bridge::FilePickRequest::Kind::OpenFile;
       request.title = qtext(texts::kImportDialogTitle);
       request.name_filters = {qtext(texts::kImportDialogFilter), qtext(texts::kAllFilesFilter)};
       picker.pick(request, [s](const QStringList& paths) {
         if (paths.isEmpty()) return;
         send(s, session::req::ImportFile{std::filesystem::path(paths.front().toStdString())});
       });
     }},
    {"ProjectState", "delete_project",
     [](bridge::UiGlobals& g, const auto& s, bridge::FilePicker&, const QVariantList& args) {
       send(s, session::req::DeleteDraft{args.value(0).toString().toStdString(), g.project_state().project_path().toStdString()});
     }},
    {"WindowChrome", "close",
     [](bridge::UiGlobals& g, const auto& s, bridge::FilePicker&, const QVariantList&) {
       const bool save = g.project_state().has_project_path();
       if (g.app_shell_state().launch_visible()) {
         send(s, session::req::Quit{save});
       } else {
         send(s, session::req::GoHome{save});
       }
     }},
}};

}  // namespace

QString display_message(std::string_view text) {
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t c = core::utf8_next(text, pos);
    core::utf8_append(out, core::is_unsafe_display_char(c) ? U'\uFFFD' : c);
  }
  return QString::fromStdString(out);
}

QList<bridge::ProjectCardRow> project_card_rows(const std::vector<session::DraftEntry>& drafts,
                                                std::filesystem::file_time_type now) {
  QList<bridge::ProjectCardRow> rows;
  for (const session::DraftEntry& d : drafts) {
    std::optional<std::int64_t> elapsed;
    if (d.modified && *d.modified <= now) {
      elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - *d.modified).count();
    }
    const bridge::rules::ProjectCard card = bridge::rules::project_card(core::clean_display_text(d.name), d.id, elapsed);
    bridge::ProjectCardRow row;
    row.modified_label = d.modified ? qs(card.modified_label) : QString();
    row.name = qs(card.name);
    row.draft_id = qs(card.draft_id);
    row.problem = qs(core::clean_display_text(d.problem));
    rows.push_back(std::move(row));
  }
  return rows;
}

void QtSessionView::show_drafts(session::DraftListing listing) {
  globals_.project_state().projects()->replace(project_card_rows(listing.drafts, std::filesystem::file_time_type::clock::now()));
  globals_.project_state().set_projects_message(qs(core::clean_display_text(listing.error)));
}

void QtSessionView::show_launch_screen() { globals_.app_shell_state().set_launch_visible(true); }

void QtSessionView::show_message(std::string message) { globals_.project_state().set_project_message(display_message(message)); }

void QtSessionView::quit_ready() {
  if (quit_) quit_();
}

void SessionPort::call(const bridge::UiCall& call) {
  for (const Route& r : kRoutes) {
    if (call.global == QLatin1String(r.global) && call.callback == QLatin1String(r.callback)) {
      r.handle(globals_, session_, picker_, call.args);
      return;
    }
  }
}

}  // namespace velmora::wiring
