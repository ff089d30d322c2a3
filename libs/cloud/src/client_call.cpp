#include "client_call.hpp"

namespace velmora::cloud {

core::Result<core::Json, CloudError> call_json(http::Agent& agent, const http::Request& request, BodyStyle style) {
  http::WholeResponse r = http::send_whole(agent, request);
  if (!r.ok()) return core::err(cloud_error_from_http(request.url, r.failure()));
  if (!r.body) {
    if (style == BodyStyle::Text) return core::err(CloudError::network(request.url + ": reading body: " + r.body_failure));
    return core::err(CloudError::bad_response(request.url + ": " + r.body_failure));
  }
  auto parsed = json::parse_strict(*r.body);
  if (!parsed) {
    return core::err(CloudError::bad_response(request.url + bad_json_prefix(style) + parsed.error()));
  }
  return std::move(*parsed);
}

}  // namespace velmora::cloud
