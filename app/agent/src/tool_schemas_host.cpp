// The project, job and system tools as the model sees them, and the whole host tool list.

#include "schema_build.hpp"
#include "velmora/agent/tool_specs.hpp"

namespace velmora::agent {

using ai::ToolAccess;
using core::Json;
using detail::host_tool;
using detail::object_schema;

namespace {

constexpr const char* kCacheIds[] = {"preview_frames", "library_thumbnails", "timeline_filmstrips", "timeline_waveforms",
                                     "proxies",        "analysis",           "ai_models",           "download",
                                     "catalog",        "luts",               "lottie",              "templates"};
constexpr std::size_t kFirstDiskCache = 4;

Json cache_id_enum(std::size_t first) {
  Json e = Json::array();
  for (std::size_t i = first; i < std::size(kCacheIds); ++i) e.push_back(kCacheIds[i]);
  return e;
}

}  // namespace

Json job_id_schema() {
  return object_schema({{"job_id", Json{{"type", "integer"},
                                        {"minimum", 1},
                                        {"description", "Positive background-job identifier."}}}},
                       {"job_id"});
}

std::vector<ai::HostToolSpec> system_tool_specs() {
  std::vector<ai::HostToolSpec> out;
  out.push_back(host_tool(
      "system_reveal",
      "Reveal an existing absolute file or directory in Finder, Explorer, or the platform file browser.",
      object_schema({{"path", Json{{"type", "string"}, {"minLength", 1}, {"description", "Existing absolute path to reveal."}}}},
                    {"path"}),
      ToolAccess::System));
  out.push_back(host_tool(
      "system_open_external", "Open an HTTP(S) URL or existing absolute path in the user's external default application.",
      object_schema(
          {{"target", Json{{"type", "string"}, {"minLength", 1}, {"description", "HTTP(S) URL or existing absolute path."}}}},
          {"target"}),
      ToolAccess::System));
  out.push_back(host_tool("system_cache_list", "List exact memory and disk usage for every registered application cache.",
                          object_schema(Json::object(), {}), ToolAccess::System));
  out.push_back(host_tool(
      "system_cache_clear", "Clear exactly one registered cache and report the removed and remaining usage.",
      object_schema({{"cache_id", Json{{"type", "string"},
                                       {"enum", cache_id_enum(0)},
                                       {"description", "Stable identifier of the one cache to clear."}}}},
                    {"cache_id"}),
      ToolAccess::System));
  out.push_back(host_tool(
      "system_cache_relocate",
      "Move exactly one disk cache to a new directory. The move may be refused when projects reference cache-owned files.",
      object_schema({{"cache_id", Json{{"type", "string"},
                                       {"enum", cache_id_enum(kFirstDiskCache)},
                                       {"description", "Stable identifier of the one disk cache to move."}}},
                     {"destination", Json{{"type", "string"},
                                          {"minLength", 1},
                                          {"description",
                                           "Absolute path for the new cache directory. The directory must not already exist."}}}},
                    {"cache_id", "destination"}),
      ToolAccess::System));
  return out;
}

std::vector<ai::HostToolSpec> host_tool_specs() {
  std::vector<ai::HostToolSpec> out = app_control_tool_specs();
  out.push_back(host_tool(
      "project_list_drafts",
      "List app-owned project drafts newest first using safe draft identities, display names, and modification times.",
      object_schema({{"limit", Json{{"type", "integer"},
                                    {"minimum", 1},
                                    {"maximum", 100},
                                    {"default", 50},
                                    {"description", "Maximum number of newest drafts to return."}}}},
                    {}),
      ToolAccess::ReadOnly));
  out.push_back(host_tool("project_save", "Save the current app-owned project and return its safe draft identity.",
                          object_schema(Json::object(), {}), ToolAccess::Workspace));
  out.push_back(host_tool(
      "project_open",
      "Open an existing app-owned project by canonical draft identity. This replaces the current editor session.",
      object_schema({{"draft_id", Json{{"type", "string"},
                                       {"minLength", 3},
                                       {"maxLength", 49},
                                       {"description", "Canonical app-owned draft identity returned by project_list_drafts."}}}},
                    {"draft_id"}),
      ToolAccess::System));
  out.push_back(host_tool(
      "project_import_media",
      "Import one existing external media file by absolute path. Velmora references the source file rather than copying it.",
      object_schema({{"path", Json{{"type", "string"},
                                   {"minLength", 1},
                                   {"maxLength", 1024},
                                   {"description", "Absolute path to one existing external regular media file."}}}},
                    {"path"}),
      ToolAccess::System));
  out.push_back(host_tool("job_list",
                          "List known background jobs newest first, including state, progress, successful structured "
                          "outputs, whether cancellation was requested, whether cancellation is still accepted, and "
                          "elapsed time.",
                          object_schema(Json::object(), {}), ToolAccess::ReadOnly));
  out.push_back(host_tool("job_status",
                          "Read one background job by job_id, including successful structured outputs and distinct "
                          "cancel_requested and cancellable fields.",
                          job_id_schema(), ToolAccess::ReadOnly));
  out.push_back(host_tool(
      "job_cancel",
      "Request cooperative cancellation of a queued or running background job that has not begun committing.",
      job_id_schema(), ToolAccess::Workspace));
  for (auto& s : system_tool_specs()) out.push_back(std::move(s));
  return out;
}

}  // namespace velmora::agent
