#pragma once
// The edit tools as offered to the language model: name, description and a JSON Schema
// (draft 2020-12) parameters document per tool. Every subschema is written in place (no "$ref",
// no "$defs"); objects are written with their keys in ascending byte order.

#include <string>
#include <vector>

#include "velmora/core/json.hpp"

namespace velmora::ai {

struct ToolSpec {
  std::string name;
  std::string description;
  core::Json parameters;
  friend bool operator==(const ToolSpec&, const ToolSpec&) = default;
};

inline constexpr std::string_view kJsonSchemaDraft202012 = "https://json-schema.org/draft/2020-12/schema";

// The 47 edit tools in WireCommand order (add_track first, set_canvas last). Each document has
// "$schema", the record's "description", "properties", "required" (absent when no field is
// required), "title" (the record name, e.g. "SetClipSpeed") and "type": "object". Built afresh
// on every call; pure.
std::vector<ToolSpec> wire_tool_specs();

// The argument-less describe_project tool: parameters {"properties": {}, "type": "object"}.
ToolSpec describe_project_tool_spec();

}  // namespace velmora::ai
