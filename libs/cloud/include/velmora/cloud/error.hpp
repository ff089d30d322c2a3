#pragma once
// The one error of every cloud operation, and how a failed HTTP call becomes one.
//
//   network: <text>                     no HTTP answer (DNS, connect, TLS, timeout, bad URL)
//   server returned <status>: <body>    an answer with status 400 or above
//   bad response: <text>                an answer that is not the record expected, or a refusal
//   io: <text>                          a local operating-system operation failed
//   cancelled                           stopped before the work was done
//
// Callers quote these texts inside their own messages, so they are fixed as written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace velmora::cloud {

struct CloudError {
  enum class Kind : std::uint8_t { Network, Server, BadResponse, Io, Cancelled };

  Kind kind = Kind::Network;
  std::string text;             // Network and BadResponse: the text; Server: the body; Io: the message
  std::uint16_t status = 0;     // Server only
  bool retryable = false;       // Server only: 429 or at least 500
  std::error_code io_code;      // Io only: the kind of I/O failure (errno, or a std::errc)

  static CloudError network(std::string t) { return {Kind::Network, std::move(t), 0, false, {}}; }
  static CloudError server(std::string body, std::uint16_t status);
  static CloudError bad_response(std::string t) { return {Kind::BadResponse, std::move(t), 0, false, {}}; }
  static CloudError io(std::error_code code, std::string message) {
    return {Kind::Io, std::move(message), 0, false, code};
  }
  // The system's error for `errno_value`, with the system's own text.
  static CloudError io_errno(int errno_value);
  static CloudError cancelled() { return {Kind::Cancelled, {}, 0, false, {}}; }

  friend bool operator==(const CloudError&, const CloudError&) = default;
};

// The display text (see the table above).
std::string cloud_error_fmt(const CloudError& e);

// What the HTTP client reports of a call that failed: no answer at all (`answered` false, with the
// client's description), or an answer with an error status and its body read as text (absent
// when it could not be read: too large, invalid UTF-8, a failed read).
struct HttpCallFailure {
  bool answered = false;
  std::string transport_text;
  std::uint16_t status = 0;
  std::optional<std::string> body;
};

// Network "<url>: <description>" for no answer; else Server with the body cut to 300 bytes at a
// character boundary plus "…" ("<unreadable error body>" when unreadable).
CloudError cloud_error_from_http(std::string_view url, const HttpCallFailure& failure);

// The cut of an error body: at most 300 bytes, ending on a character boundary, "…" appended
// when anything was cut.
std::string cut_error_body(std::string_view body);

}  // namespace velmora::cloud
