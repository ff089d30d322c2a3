// Running a project tool against the draft store and the preview worker, and checking what the
// worker acknowledged.

#include <algorithm>
#include <chrono>

#include "fmt.hpp"
#include "texts.hpp"
#include "text_util.hpp"
#include "velmora/agent/project_tools.hpp"
#include "velmora/core/display_text.hpp"
#include "velmora/core/log.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::agent {

using core::Json;
using core::fill;
using detail::first_chars;
using detail::show;

namespace {

constexpr std::size_t kNameChars = 128;

using Output = core::Result<ai::ToolOutput, std::string>;

Json modified_ms(const std::optional<fs::file_time_type>& t) {
  if (!t) return nullptr;
  const auto sys = std::chrono::file_clock::to_sys(*t);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sys.time_since_epoch()).count();
  if (ms < 0) return nullptr;
  return static_cast<std::uint64_t>(ms);
}

Output encode(std::string_view tool, const Json& value) {
  const std::string text = core::json_write_compact(value);
  if (text.size() > kProjectToolOutputLimit) {
    core::log_error(detail::kLogTarget, "project-tool response exceeded its output bound", {{"tool", std::string(tool)}, {"bytes", text.size()}});
    return core::err(fill(texts::kOutputTooLarge, {tool}));
  }
  return ai::ToolOutput{text, {}};
}

struct Mapping {
  std::string_view phrase;
  std::string_view text;
};

std::string map_worker_failure(std::string_view error, std::span<const Mapping> rows, std::string_view otherwise) {
  for (const Mapping& row : rows) {
    if (error.find(row.phrase) != std::string_view::npos) return std::string(row.text);
  }
  return std::string(otherwise);
}

Output list_drafts(DraftStore& drafts, const proj::ListDrafts& request, const core::CancelToken& cancel) {
  if (cancel.is_cancelled()) return core::err(std::string(texts::kListCancelledBefore));
  auto listed = drafts.list();
  if (!listed) {
    core::log_error(detail::kLogTarget, "agent draft listing failed", {{"error", listed.error().message}});
    return core::err(std::string(texts::kListUnreadable));
  }
  if (cancel.is_cancelled()) return core::err(std::string(texts::kListCancelledDuring));
  std::vector<DraftEntry> entries = std::move(*listed);
  std::stable_sort(entries.begin(), entries.end(), [](const DraftEntry& a, const DraftEntry& b) {
    if (a.modified != b.modified) return a.modified > b.modified;
    return a.project < b.project;
  });
  Json list = Json::array();
  for (std::size_t i = 0; i < entries.size() && i < request.limit; ++i) {
    auto id = drafts.draft_id_of(entries[i].project);
    if (!id) {
      core::log_error(detail::kLogTarget, "draft listing returned a non-draft path",
                      {{"project", show(entries[i].project)}, {"error", id.error().message}});
      return core::err(std::string(texts::kListInvalidIdentity));
    }
    list.push_back(Json{{"draft_id", *id},
                        {"name", first_chars(entries[i].name, kNameChars)},
                        {"modified_unix_ms", modified_ms(entries[i].modified)}});
  }
  return encode("project_list_drafts",
                Json{{"status", "ok"}, {"drafts", std::move(list)}, {"total", entries.size()}, {"truncated", request.limit < entries.size()}});
}

Output save(EditorLink* editor, DraftStore& drafts, const core::CancelToken& cancel) {
  if (editor == nullptr) return core::err(std::string(texts::kSaveNoWorker));
  auto ack = editor->save_project(cancel);
  if (!ack) {
    core::log_error(detail::kLogTarget, "agent project save failed", {{"error", ack.error()}});
    static constexpr Mapping kRows[] = {
        {"cancelled before worker claim; not started", texts::kSaveCancelled},
        {"no current project path is bound", texts::kSaveUnbound},
        {"outcome unknown", texts::kSaveOutcomeUnknown},
        {"not started", texts::kSaveNotStarted},
    };
    return core::err(map_worker_failure(ack.error(), kRows, texts::kSaveFailed));
  }
  if (ack->dirty) {
    core::log_error(detail::kLogTarget, "agent project save acknowledged an unexpectedly dirty project", {{"project", show(ack->project)}});
    return core::err(std::string(texts::kSaveStillDirty));
  }
  auto id = drafts.draft_id_of(ack->project);
  if (!id) {
    core::log_error(detail::kLogTarget, "agent project save returned a non-draft path",
                    {{"project", show(ack->project)}, {"error", id.error().message}});
    return core::err(std::string(texts::kSaveNoDraft));
  }
  return encode("project_save", Json{{"status", "ok"}, {"draft_id", *id}, {"dirty", false}});
}

Output open(EditorLink* editor, DraftStore& drafts, const proj::Open& request, const core::CancelToken& cancel) {
  if (cancel.is_cancelled()) return core::err(std::string(texts::kOpenCancelled));
  auto resolved = resolve_draft_for_open(drafts, request.draft_id);
  if (!resolved) return core::err(std::move(resolved).error());
  if (editor == nullptr) return core::err(std::string(texts::kOpenNoWorker));
  auto ack = editor->open_project(*resolved, cancel);
  if (!ack) {
    core::log_error(detail::kLogTarget, "agent project open failed", {{"error", ack.error()}});
    static constexpr std::string_view kUnknown =
        texts::kOpenOutcomeUnknown;
    static constexpr Mapping kRows[] = {
        {"outcome unknown", kUnknown},
        {"outcome uncertain/partially committed", kUnknown},
        {"cancelled before worker claim; not started", texts::kOpenCancelled},
        {"not started", texts::kOpenNotStarted},
    };
    return core::err(map_worker_failure(ack.error(), kRows, texts::kOpenFailed));
  }
  auto id = drafts.draft_id_of(ack->project);
  if (!id) {
    core::log_error(detail::kLogTarget, "agent project open returned a non-draft path",
                    {{"project", show(ack->project)}, {"error", id.error().message}});
    return core::err(std::string(
        texts::kOpenNoDraft));
  }
  if (*id != request.draft_id) {
    core::log_error(detail::kLogTarget, "agent project open acknowledged a different draft identity",
                    {{"project", show(ack->project)}, {"requested_draft_id", request.draft_id}, {"actual_draft_id", *id}});
    return core::err(std::string(
        texts::kOpenOtherDraft));
  }
  return encode("project_open", Json{{"status", "ok"},
                                     {"draft_id", *id},
                                     {"project_name", first_chars(ack->name, kNameChars)},
                                     {"missing_media_count", ack->missing_media}});
}

Output import_media(EditorLink* editor, const proj::ImportMedia& request,
                    const std::optional<MediaImportPreflight>& approved, const core::CancelToken& cancel) {
  if (cancel.is_cancelled()) return core::err(std::string(texts::kImportCancelled));
  auto preflight = preflight_media_import(request.path);
  if (!preflight) return core::err(std::move(preflight).error());
  if (approved && !(*approved == *preflight)) {
    core::log_error(detail::kLogTarget, "agent media import path or file identity changed after approval",
                    {{"approved", approved->path}, {"resolved", preflight->path}});
    return core::err(std::string(texts::kImportChangedAfterApproval));
  }
  if (cancel.is_cancelled()) return core::err(std::string(texts::kImportCancelled));
  if (editor == nullptr) return core::err(std::string(texts::kImportNoWorker));
  auto ack = editor->import_media(preflight->path, cancel);
  if (!ack) return core::err(import_outcome_from_worker_error(ack.error()));
  auto verified = preflight_media_import(ack->source.string());
  if (!verified) {
    core::log_error(detail::kLogTarget, "agent media import could not verify the acknowledged source path",
                    {{"acknowledged", show(ack->source)}, {"error", verified.error()}});
    return core::err(std::string(texts::kImportUnverified));
  }
  if (!(*verified == *preflight)) {
    core::log_error(detail::kLogTarget, "agent media import acknowledged a different source path or file identity",
                    {{"approved", preflight->path}, {"acknowledged", show(ack->source)}, {"media_id", ack->media_id}});
    return core::err(std::string(texts::kImportOtherSource));
  }
  if (ack->media_id == 0) {
    core::log_error(detail::kLogTarget, "agent media import acknowledged an invalid zero media id");
    return core::err(std::string(texts::kImportZeroId));
  }
  const std::string file_name = fs::path(verified->path).filename().string();
  const std::string shown = core::clean_display_text(first_chars(file_name, kNameChars), kNameChars);
  if (shown.empty()) {
    core::log_error(detail::kLogTarget, "agent media import source has no safe display filename", {{"acknowledged", show(ack->source)}});
    return core::err(std::string(texts::kImportNoFilename));
  }
  return encode("project_import_media", Json{{"status", "ok"}, {"media_id", ack->media_id}, {"filename", shown}});
}

}  // namespace

core::Result<ai::ToolOutput, std::string> execute_project_tool(EditorLink* editor, DraftStore& drafts, std::string_view name,
                                                              const Json& arguments,
                                                              const std::optional<MediaImportPreflight>& approved,
                                                              const core::CancelToken& cancel) {
  auto request = parse_project_tool_request(name, arguments);
  if (!request) return core::err(std::move(request).error());
  if (const auto* list = std::get_if<proj::ListDrafts>(&*request)) return list_drafts(drafts, *list, cancel);
  if (std::holds_alternative<proj::Save>(*request)) return save(editor, drafts, cancel);
  if (const auto* o = std::get_if<proj::Open>(&*request)) return open(editor, drafts, *o, cancel);
  return import_media(editor, std::get<proj::ImportMedia>(*request), approved, cancel);
}

}  // namespace velmora::agent
