// The five media senses as the model sees them.

#include "schema_build.hpp"
#include "velmora/agent/tool_specs.hpp"

namespace velmora::agent {

using ai::ToolAccess;
using core::Json;
using detail::host_tool;

namespace {

constexpr int kPageSize = 12;

Json number(const char* description, std::optional<double> dflt = std::nullopt) {
  Json j{{"type", "number"}, {"minimum", 0}, {"description", description}};
  if (dflt) j["default"] = static_cast<std::int64_t>(*dflt);
  return j;
}
Json integer(std::int64_t lo, std::optional<std::int64_t> hi, std::int64_t dflt, const char* description = nullptr) {
  Json j{{"type", "integer"}, {"minimum", lo}, {"default", dflt}};
  if (hi) j["maximum"] = *hi;
  if (description != nullptr) j["description"] = description;
  return j;
}
Json frame_bound() { return integer(64, 768, 768); }

// Sense schemas carry "required" only when something is required.
Json sense_schema(Json properties, std::vector<std::string> required = {}) {
  Json s{{"type", "object"}, {"additionalProperties", false}, {"properties", std::move(properties)}};
  if (!required.empty()) s["required"] = required;
  return s;
}

}  // namespace

std::vector<ai::HostToolSpec> media_sense_tool_specs() {
  const std::string page = std::to_string(kPageSize);
  const Json media_id{{"type", "integer"}, {"minimum", 1}, {"description", "ID of an item already in this project's media pool."}};
  std::vector<ai::HostToolSpec> out;
  out.push_back(host_tool(
      "media_timeline_map",
      "Render a labeled schematic of timeline lanes, clips, markers, and an optional playhead for a bounded time window.",
      sense_schema({{"start_seconds", number("Window start in project seconds (default 0).")},
                    {"end_seconds", number("Window end in project seconds; must be after start (default project end, "
                                           "with at least a one-second window).")},
                    {"playhead_seconds", number("Optional project playhead to label when it falls inside the window.")},
                    {"width", integer(320, 1024, 768, "Output width in pixels.")}}),
      ToolAccess::ReadOnly));
  out.push_back(host_tool(
      "media_preview_frame",
      "Render the composited project preview at a project time, defaulting to the editor's current playhead.",
      sense_schema({{"seconds", number("Project seconds; defaults to the caller-supplied playhead.")},
                    {"max_width", frame_bound()},
                    {"max_height", frame_bound()}}),
      ToolAccess::ReadOnly));
  out.push_back(host_tool(
      "media_pool_sheet",
      "Survey one page of the media pool as a labeled contact-sheet PNG, with up to " + page +
          " visual assets sampled at their midpoints. Use this first to choose footage for open-ended creative edits.",
      sense_schema({{"page", integer(1, std::nullopt, 1,
                                     ("One-based page of visual media, with up to " + page + " items per page.").c_str())},
                    {"max_width", integer(320, 1024, 1024, "Width of the complete contact-sheet PNG in pixels.")}}),
      ToolAccess::ReadOnly));
  out.push_back(host_tool("media_asset_frame",
                          "Render one source frame from a media-pool item selected only by its project media ID.",
                          sense_schema({{"media_id", media_id},
                                        {"seconds", number("Time in source-media seconds.", 0.0)},
                                        {"max_width", frame_bound()},
                                        {"max_height", frame_bound()}},
                                       {"media_id"}),
                          ToolAccess::ReadOnly));
  out.push_back(host_tool(
      "media_asset_strip",
      "Render an ordered, bounded strip of source frames from a media-pool item, including both window endpoints when "
      "more than one frame is requested.",
      sense_schema({{"media_id", media_id},
                    {"start_seconds", number("Inclusive source-window start.")},
                    {"end_seconds", number("Inclusive source-window end; must be after start.")},
                    {"count", integer(1, 8, 6)},
                    {"max_width", frame_bound()},
                    {"max_height", frame_bound()}},
                   {"media_id", "start_seconds", "end_seconds"}),
      ToolAccess::ReadOnly));
  return out;
}

}  // namespace velmora::agent
