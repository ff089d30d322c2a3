#pragma once
// The one failure type of every operation that talks to a model provider. Each variant carries a
// ready-to-show text; display() gives what the user sees (the agent loop's abort reason, the
// settings page's failed connection test).

#include <cstdint>
#include <string>

namespace velmora::ai {

class ProviderError {
 public:
  enum class Kind : std::uint8_t { NotConfigured, Transport, Http, UnexpectedResponse, Cancelled };

  static ProviderError not_configured(std::string message);
  static ProviderError transport(std::string message);
  static ProviderError http(std::uint16_t status, std::string body);
  static ProviderError unexpected_response(std::string message);
  static ProviderError cancelled();

  Kind kind() const noexcept { return kind_; }
  // The variant's own text: the message, or the body of an Http error; empty for Cancelled.
  const std::string& message() const noexcept { return message_; }
  std::uint16_t status() const noexcept { return status_; }

  std::string display() const;

  bool operator==(const ProviderError&) const = default;

 private:
  ProviderError(Kind kind, std::string message, std::uint16_t status)
      : kind_(kind), message_(std::move(message)), status_(status) {}
  Kind kind_;
  std::string message_;
  std::uint16_t status_ = 0;
};

}  // namespace velmora::ai
