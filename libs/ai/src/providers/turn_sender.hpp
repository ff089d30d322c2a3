#pragma once
// The sending half of a streamed model turn, shared by both protocols: POST with up to three
// attempts (transport failures and the statuses 408, 429 and 500 to 599 retried after 300 ms and
// 900 ms, waited in slices of at most 50 ms that watch the cancel flag), the error report of a
// failed status, and the line-by-line reading of a successful answer.
//
// Lines are handed over as they complete: without their "\n" (and a "\r" just before it), each
// checked for valid UTF-8 and bounded in length. The cancel flag is looked at before every line.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "velmora/ai/providers/http_transport.hpp"
#include "velmora/ai/providers/provider_error.hpp"
#include "velmora/ai/providers/provider_options.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/result.hpp"

namespace velmora::ai {

// Longest stream line we hold; a server cannot make us buffer more.
inline constexpr std::size_t kMaxStreamLineBytes = std::size_t{16} * 1024 * 1024;
// Most a turn may gather: its text, reasoning and tool-call ids, names and arguments together.
// Each line is bounded above, but a server can send lines without end.
inline constexpr std::size_t kMaxTurnBytes = std::size_t{64} * 1024 * 1024;

// Counts what one turn gathers against kMaxTurnBytes.
class TurnBudget {
 public:
  // Takes `bytes` more; the error that ends the turn when they do not fit (nothing is taken then).
  std::optional<ProviderError> take(std::size_t bytes);

 private:
  std::size_t used_ = 0;
};

// Cut of an error body in a turn's Http error, and in a connection test's.
inline constexpr std::size_t kTurnErrorBodyBytes = 500;
inline constexpr std::size_t kTestErrorBodyBytes = 200;

// What a line handler wants next.
enum class LineVerdict : std::uint8_t { Continue, Stop };

struct TurnSendSpec {
  std::string url;
  std::vector<HttpHeader> headers;
  std::string_view body;
  // "stream read failed: {}" or "Responses stream read failed: {}".
  std::string_view read_failure;
  // Adds the reasoning-model hint to a 400 error body (Chat Completions only).
  bool reasoning_hint = false;
};

// The line handler may set `failure` through the returned error to end the turn.
using LineHandler = std::function<std::optional<ProviderError>(std::string_view line,
                                                               LineVerdict& verdict)>;

// Runs the attempts; on success every line of the answer has gone through `on_line` (until it
// said Stop or the body ended). Returns the error that ended the turn, if any.
std::optional<ProviderError> send_turn(HttpTransport& transport, const TurnSendSpec& spec,
                                       const core::CancelToken& cancel, const ProviderOptions& options,
                                       const LineHandler& on_line);

// The error body as a turn or a test shows it: cut at a character boundary at or before `limit`
// bytes with "…" appended when cut; "<unreadable error body>" when absent.
std::string error_body_text(const std::optional<std::string>& body, std::size_t limit);

// The connection test shared by both protocols: GET base_url + "/models" once, ended by the cancel
// flag (Cancelled) or by running out of `time_limit` (a transport failure).
core::Result<std::string, ProviderError> test_models_endpoint(HttpTransport& transport,
                                                              const std::string& base_url,
                                                              const std::optional<std::string>& key,
                                                              const core::CancelToken& cancel,
                                                              std::chrono::milliseconds time_limit);

std::string strip_trailing_slashes(std::string url);

}  // namespace velmora::ai
