#pragma once
// One JSON call: send, map a failure to CloudError, read the body whole, parse it strictly and
// decode the record. The two reading styles differ only in how a bad body is worded.

#include <functional>
#include <string>

#include "http/agent.hpp"
#include "json_read.hpp"
#include "velmora/cloud/error.hpp"
#include "velmora/core/result.hpp"

namespace velmora::cloud {

enum class BodyStyle : std::uint8_t {
  Bearer,  // "<url>: Failed to read JSON: <reason>"; a failed body read is "<url>: <reason>"
  Text,    // "<url>: <reason>"; a failed body read is Network "<url>: reading body: <reason>"
  Plain,   // "<url>: <reason>" for both
};

// ": Failed to read JSON: " for Bearer, ": " otherwise.
inline const char* bad_json_prefix(BodyStyle style) {
  return style == BodyStyle::Bearer ? ": Failed to read JSON: " : ": ";
}

// The answer's JSON value, or the CloudError of the failed call.
core::Result<core::Json, CloudError> call_json(http::Agent& agent, const http::Request& request, BodyStyle style);

// The record decoded from the answer.
template <class T>
core::Result<T, CloudError> call_record(http::Agent& agent, const http::Request& request, BodyStyle style,
                                        core::Decoded<T> (*read)(core::Json&&)) {
  auto value = call_json(agent, request, style);
  if (!value) return core::err(std::move(value).error());
  auto decoded = read(std::move(*value));
  if (!decoded) {
    return core::err(CloudError::bad_response(request.url + bad_json_prefix(style) + decoded.error()));
  }
  return std::move(*decoded);
}

}  // namespace velmora::cloud
