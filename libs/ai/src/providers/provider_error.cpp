#include "velmora/ai/providers/provider_error.hpp"

#include <utility>

namespace velmora::ai {

ProviderError ProviderError::not_configured(std::string message) {
  return {Kind::NotConfigured, std::move(message), 0};
}
ProviderError ProviderError::transport(std::string message) {
  return {Kind::Transport, std::move(message), 0};
}
ProviderError ProviderError::http(std::uint16_t status, std::string body) {
  return {Kind::Http, std::move(body), status};
}
ProviderError ProviderError::unexpected_response(std::string message) {
  return {Kind::UnexpectedResponse, std::move(message), 0};
}
ProviderError ProviderError::cancelled() { return {Kind::Cancelled, {}, 0}; }

std::string ProviderError::display() const {
  switch (kind_) {
    case Kind::NotConfigured:
      return R"(AI is not configured: )" + message_;
    case Kind::Transport:
      return R"(could not reach the AI provider: )" + message_;
    case Kind::Http:
      return R"(the AI provider returned HTTP )" + std::to_string(status_) + ": " + message_;
    case Kind::UnexpectedResponse:
      return R"(unexpected response from the AI provider: )" + message_;
    case Kind::Cancelled:
      return R"(cancelled)";
  }
  return {};
}

}  // namespace velmora::ai
