#pragma once
// The templates gallery, thread "velmora-templates": lists the template catalogue by category,
// fetches each card's preview in the background (a request always goes first), and when the
// user uses a card installs the template (its bundle downloaded into the download cache,
// checked against its SHA-256, unpacked into the templates cache) and asks the UI for the media
// to put in its slots. The pick flow then starts the one-shot apply thread, which asks the
// preview worker to save the open project and apply the template.
//
//   <templates cache>/<install name>/template.velmorat    the installed template and its media
//   <install name>                                         safe name + "-" + 8 hex digits of the id's
//                                                          hash: two ids never share a folder
//
// A template whose catalogue entry changed (another digest or file) since it was installed is
// installed again; a cached bundle is used only while its digest still matches. A request names
// its card by row and id, so a refresh in between cannot install another template; a cancelled
// pick sends nothing and resets the card. The layout's read lock is held for the local install
// only, never across a download.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "velmora/cloud/download_cache.hpp"
#include "velmora/core/result.hpp"
#include "velmora/core/ui_poster.hpp"
#include "velmora/library/strip_frames.hpp"
#include "velmora/library/template_apply.hpp"
#include "velmora/library/worker_thread.hpp"
#include "velmora/settings/storage_layout.hpp"
#include "velmora/worker/command.hpp"

namespace velmora::library {

struct TemplateCardRow {
  std::string id;
  std::string name;
  std::string category;
  std::string meta;  // "1:05 · 3 clips": duration and slot count, each when known
  std::string author;
  friend bool operator==(const TemplateCardRow&, const TemplateCardRow&) = default;
};

// What the pick flow needs; carried by the request to run it.
struct TemplatePick {
  std::string template_id;
  std::string install_name;
  std::size_t row = 0;
  std::size_t slot_count = 0;
  TemplateApplyEnv apply;
};

// TemplatesState as the bridge implements it; runs on the UI thread.
class TemplatesView {
 public:
  virtual ~TemplatesView() = default;
  virtual void set_gallery_status(const std::string& state, const std::string& message) = 0;
  virtual void set_gallery_rows(std::vector<TemplateCardRow> rows, const std::string& state) = 0;
  virtual std::optional<std::string> card_id(std::size_t row) const = 0;
  // "unsupported", "downloading", "installing", "picking", "failed"; "" is none.
  virtual void set_card_state(std::size_t row, const std::string& state) = 0;
  virtual void set_card_progress(std::size_t row, float fraction) = 0;
  virtual void set_card_preview(std::size_t row, const SharedPicture& picture) = 0;
  // Opens the media dialog (template_pick_dialog_title, template_pick_extensions) and hands its
  // outcome to complete_template_pick.
  virtual void run_pick_flow(TemplatePick pick) = 0;
};

struct TemplatesRefresh {
  std::string category;  // "all", or a category compared exactly
};
struct UseTemplate {
  std::size_t row = 0;
  std::string id;
};
using TemplatesRequest = std::variant<TemplatesRefresh, UseTemplate>;

// The use callback's request: none for a negative row.
std::optional<TemplatesRequest> use_template_request(std::int32_t row, std::string id);

struct TemplatesWorkerEnv {
  std::shared_ptr<core::UiPoster> poster;
  TemplatesView* view = nullptr;  // owned by the UI; touched only in posted closures
  worker::CommandSender preview;
  std::shared_ptr<cloud::DownloadCache> cache;
  std::shared_ptr<settings::SharedStorageLayout> layout;
  std::shared_ptr<TemplateApplyThreads> apply_threads;
  std::function<std::string()> api_base;  // null: cloud_api_base_url
};

using TemplatesWorker = WorkerHandle<TemplatesRequest>;
WorkerSpawn<TemplatesRequest> spawn_templates_worker(TemplatesWorkerEnv env);

// The id with everything but ASCII letters, digits, '-', '_' and '.' removed, outer dots
// stripped; "unnamed" when nothing is left ("Summer Vlog #1" → "SummerVlog1").
std::string template_safe_name(std::string_view id);
// The folder and download-cache name of a template: safe name, "-", 8 hex digits of FNV-1a(id).
std::string template_install_name(std::string_view id);
// "1:05 · 3 clips" from a duration (rounded) and a slot count, each left out when absent (or 0 clips).
std::string template_meta_text(std::optional<double> duration_seconds, std::optional<std::uint32_t> slot_count);

// "Choose a clip for the template's slot" for one slot, else "Choose up to {} clips, in slot order".
std::string template_pick_dialog_title(std::size_t slot_count);
// mp4, mov, mkv, webm, m4v, png, jpg, jpeg, webp.
const std::vector<std::string>& template_pick_extensions();

// On the UI thread once the dialog closed: none (cancelled) resets the card and sends nothing;
// otherwise at most slot_count picks, in the dialog's order, go to the apply thread. A start
// failure is logged.
void complete_template_pick(const TemplatePick& pick, std::optional<std::vector<std::filesystem::path>> picks,
                            TemplatesView& view);

}  // namespace velmora::library
