#pragma once
// The HTTP client of the cloud library, on libcurl. One agent owns one easy handle, so the
// connections of one client are kept and reused; an agent is used by one thread at a time.
//
// Fixed for every agent, with no switch to change them:
//   - TLS certificate and host name verification on;
//   - only http and https, for the first URL and for every redirect;
//   - redirects followed here, not by libcurl (at most 5): an "Authorization" header goes only
//     to the scheme, host and port the caller named; a 303, or a 301/302 after a POST, becomes a
//     GET without a body;
//   - a low-speed limit (below 1 byte/s for `low_speed_time` ends the call), so a stalled
//     server never holds a thread for ever, and a cancel flag seen by libcurl's progress
//     callback about once a second even while nothing arrives;
//   - no proxy and no User-Agent of our own.

#include "velmora/core/cancel.hpp"
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/cloud/error.hpp"

namespace velmora::cloud::http {

struct Header {
  std::string name;
  std::string value;
};

struct Request {
  enum class Method : std::uint8_t { Get, Post };
  Method method = Method::Get;
  std::string url;
  std::vector<Header> headers;
  std::string body;  // POST only
};

struct AgentOptions {
  std::chrono::milliseconds connect_timeout{10000};
  std::chrono::milliseconds deadline{30000};  // the whole call, redirects and body included; 0: none
  std::chrono::seconds low_speed_time{30};
  bool accept_compressed = true;  // gzip and deflate answers unpacked transparently
};

struct Head {
  std::uint16_t status = 0;
  std::vector<Header> headers;  // of the final answer, in arrival order
  // The first header of that name (compared without regard to ASCII case).
  std::optional<std::string> header(std::string_view name) const;
};

// Receives the final answer: its head once, then its body in pieces. False from either stops.
class ResponseSink {
 public:
  virtual ~ResponseSink() = default;
  virtual bool on_head(const Head& head) = 0;
  virtual bool on_body(std::string_view bytes) = 0;
};

struct Exchange {
  enum class End : std::uint8_t { Finished, Stopped, Cancelled, Failed };
  End end = End::Finished;
  bool answered = false;   // on_head was called
  Head head;
  std::string failure;     // Failed: the client's description
  bool timed_out = false;  // Failed because the deadline or the low-speed limit passed
};

class Agent {
 public:
  explicit Agent(AgentOptions options = {});
  ~Agent();
  Agent(const Agent&) = delete;
  Agent& operator=(const Agent&) = delete;

  Exchange send(const Request& request, ResponseSink& sink, const core::CancelToken* cancel = nullptr);

 private:
  struct Impl;
  Impl* impl_;
};

// Largest body read whole: JSON answers and error bodies.
inline constexpr std::size_t kWholeBodyLimit = std::size_t{10} * 1024 * 1024;

// A call whose body is read whole (at most kWholeBodyLimit bytes, valid UTF-8).
struct WholeResponse {
  Exchange exchange;
  std::optional<std::string> body;  // absent when unreadable
  std::string body_failure;         // why it is absent
  bool ok() const { return exchange.answered && exchange.head.status < 400; }
  // The failure as cloud_error_from_http wants it (only meaningful when !ok()).
  HttpCallFailure failure() const;
};
WholeResponse send_whole(Agent& agent, const Request& request, const core::CancelToken* cancel = nullptr);

// "Authorization: Bearer <token>".
Header bearer(std::string_view token);
// Form encoding (application/x-www-form-urlencoded) of query pairs, in order: "q=red+car&page=2".
std::string form_encode(const std::vector<std::pair<std::string, std::string>>& pairs);
// One path segment with everything but unreserved characters percent-encoded, so an id from a
// server cannot add segments, a query or a fragment to the URL it is put into.
std::string path_segment(std::string_view text);
// Every trailing "/" removed.
std::string trim_trailing_slashes(std::string_view url);

}  // namespace velmora::cloud::http
