#pragma once
// The HTTP client the model providers need: a POST whose answer is read as a stream, and a GET
// whose answer is read whole. One transport per provider client; it reuses one connection handle
// (and its connection pool) for all requests of that client and is used by one thread at a time.
//
// The libcurl transport: TLS certificate and host verification always on, 10 s connect time-out,
// no read time-out and an overall time-out only where the request sets one, at most 5 redirects with a POST kept a POST, only http and
// https (also after a redirect), and an "Authorization" header never sent to another host than
// the one first asked. A set cancel flag aborts a transfer within about 50 ms, also while the
// server sends nothing.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/core/cancel.hpp"

namespace velmora::ai {

struct HttpHeader {
  std::string name;
  std::string value;
};

struct HttpRequest {
  enum class Method : std::uint8_t { Get, Post };
  Method method = Method::Get;
  std::string url;
  std::vector<HttpHeader> headers;
  std::string_view body;  // POST only; must outlive the send
  // The longest the whole exchange may take; zero: no limit. Running out is a transport failure.
  std::chrono::milliseconds time_limit{0};
};

// Receives one answer: its final status (after redirects) once, before any byte of its body,
// then the body in pieces as they arrive. Returning false from either stops the transfer.
class HttpBodyReader {
 public:
  virtual ~HttpBodyReader() = default;
  virtual bool on_status(std::uint16_t status) = 0;
  virtual bool on_body(std::string_view bytes) = 0;
};

struct HttpExchange {
  enum class End : std::uint8_t {
    Finished,   // the whole body was delivered
    Stopped,    // the reader returned false
    Cancelled,  // the cancel flag was seen set
    Failed,     // a transport failure (before or after the status arrived)
  };
  End end = End::Finished;
  bool answered = false;     // on_status was called
  std::uint16_t status = 0;  // when answered
  std::string failure;       // when Failed: the HTTP client's description
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // `cancel` may be null (no cancellation, as for the connection test).
  virtual HttpExchange send(const HttpRequest& request, const core::CancelToken* cancel,
                            HttpBodyReader& reader) = 0;
};

std::unique_ptr<HttpTransport> make_curl_transport();

// Largest body read whole (error bodies, the models listing); a larger one is unreadable.
inline constexpr std::size_t kHttpWholeBodyLimit = std::size_t{10} * 1024 * 1024;

// A GET whose body is read whole, at most kHttpWholeBodyLimit bytes.
struct HttpWholeResponse {
  bool cancelled = false;  // the cancel flag was seen set; nothing else is meaningful then
  bool answered = false;
  std::uint16_t status = 0;
  std::string failure;              // transport failure (not answered) or body read failure
  std::optional<std::string> body;  // absent when unreadable: too large, failed read, bad UTF-8
  std::string body_failure;         // why the body is absent
};
HttpWholeResponse http_get_whole(HttpTransport& transport, const std::string& url,
                                 std::vector<HttpHeader> headers, const core::CancelToken* cancel = nullptr,
                                 std::chrono::milliseconds time_limit = std::chrono::milliseconds(0));

// The URL as shown in messages: any user name and password before the host removed.
std::string url_for_display(std::string_view url);

}  // namespace velmora::ai
