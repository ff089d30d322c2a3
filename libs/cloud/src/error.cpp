#include "velmora/cloud/error.hpp"

#include <cstring>

#include "texts.hpp"

namespace velmora::cloud {

namespace {
constexpr std::size_t kErrorBodyLimit = 300;

bool is_continuation(unsigned char c) { return (c & 0xC0U) == 0x80U; }
}  // namespace

CloudError CloudError::server(std::string body, std::uint16_t status) {
  return {Kind::Server, std::move(body), status, status == 429 || status >= 500, {}};
}

CloudError CloudError::io_errno(int errno_value) {
  std::error_code code(errno_value, std::system_category());
  return io(code, code.message());
}

std::string cloud_error_fmt(const CloudError& e) {
  switch (e.kind) {
    case CloudError::Kind::Network: return "network: " + e.text;
    case CloudError::Kind::Server: return "server returned " + std::to_string(e.status) + ": " + e.text;
    case CloudError::Kind::BadResponse: return "bad response: " + e.text;
    case CloudError::Kind::Io: return "io: " + e.text;
    case CloudError::Kind::Cancelled: return "cancelled";
  }
  return "cancelled";
}

std::string cut_error_body(std::string_view body) {
  if (body.size() <= kErrorBodyLimit) return std::string(body);
  std::size_t end = kErrorBodyLimit;
  while (end > 0 && is_continuation(static_cast<unsigned char>(body[end]))) --end;
  std::string out(body.substr(0, end));
  out += "\u2026";
  return out;
}

CloudError cloud_error_from_http(std::string_view url, const HttpCallFailure& failure) {
  if (!failure.answered) return CloudError::network(std::string(url) + ": " + failure.transport_text);
  std::string body = failure.body ? cut_error_body(*failure.body) : std::string(texts::kUnreadableErrorBody);
  return CloudError::server(std::move(body), failure.status);
}

}  // namespace velmora::cloud
