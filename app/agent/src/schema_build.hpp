#pragma once
// Building the host tools' argument schemas: one object schema from its properties.

#include <string>
#include <utility>
#include <vector>

#include "velmora/ai/agent/host.hpp"
#include "velmora/core/json.hpp"

namespace velmora::agent::detail {

using core::Json;

// {"additionalProperties": false, "properties": {...}, "required": [...], "type": "object"}.
inline Json object_schema(Json properties, std::vector<std::string> required) {
  Json req = Json::array();
  for (auto& r : required) req.push_back(std::move(r));
  return Json{{"type", "object"},
              {"additionalProperties", false},
              {"properties", properties.is_null() ? Json::object() : std::move(properties)},
              {"required", std::move(req)}};
}

inline ai::HostToolSpec host_tool(std::string name, std::string description, Json parameters, ai::ToolAccess access) {
  return ai::HostToolSpec{ai::ToolSpec{std::move(name), std::move(description), std::move(parameters)}, access};
}

inline Json string_enum(std::vector<std::string> values, std::string description) {
  Json e = Json::array();
  for (auto& v : values) e.push_back(std::move(v));
  return Json{{"type", "string"}, {"enum", std::move(e)}, {"description", std::move(description)}};
}

}  // namespace velmora::agent::detail
