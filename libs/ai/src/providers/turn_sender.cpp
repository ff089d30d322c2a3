#include "providers/turn_sender.hpp"

#include <thread>
#include <utility>

#include "agent/text_util.hpp"
#include "providers/provider_texts.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/json.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::ai {

namespace {

constexpr std::chrono::milliseconds kWaits[] = {std::chrono::milliseconds(300),
                                                std::chrono::milliseconds(900)};
constexpr std::chrono::milliseconds kSlice{50};

bool retryable_status(std::uint16_t s) { return s == 408 || s == 429 || (s >= 500 && s <= 599); }

// One attempt's answer: a failed status's body is gathered whole (bounded); a successful one is
// split into lines for the handler.
class AttemptReader final : public HttpBodyReader {
 public:
  AttemptReader(const core::CancelToken& cancel, const LineHandler& on_line, std::string_view read_failure)
      : cancel_(cancel), on_line_(on_line), read_failure_(read_failure) {}

  bool on_status(std::uint16_t status) override {
    status_ = status;
    error_status_ = status >= 400;
    return true;
  }

  bool on_body(std::string_view bytes) override {
    if (error_status_) {
      if (error_body_.size() + bytes.size() > kHttpWholeBodyLimit) {
        error_body_too_large_ = true;
        return false;
      }
      error_body_.append(bytes);
      return true;
    }
    while (!bytes.empty()) {
      const std::size_t nl = bytes.find('\n');
      const std::string_view piece = nl == std::string_view::npos ? bytes : bytes.substr(0, nl);
      if (pending_.size() + piece.size() > kMaxStreamLineBytes) {
        failure_ = ProviderError::transport(core::fill(read_failure_, {texts::line_too_long(kMaxStreamLineBytes)}));
        return false;
      }
      pending_.append(piece);
      if (nl == std::string_view::npos) break;
      bytes.remove_prefix(nl + 1);
      if (!deliver_line()) return false;
    }
    return true;
  }

  // The body ended cleanly: a last line without "\n" is a line like any other.
  void finish() {
    if (!error_status_ && !stopped_ && !failure_ && !pending_.empty()) deliver_line();
  }

  std::uint16_t status() const { return status_; }
  bool error_status() const { return error_status_; }
  std::optional<ProviderError>& failure() { return failure_; }
  std::optional<std::string> error_body() && {
    if (error_body_too_large_ || !core::utf8_valid(error_body_)) return std::nullopt;
    return std::move(error_body_);
  }

 private:
  bool deliver_line() {
    std::string line = std::move(pending_);
    pending_.clear();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (cancel_.is_cancelled()) {
      failure_ = ProviderError::cancelled();
      return false;
    }
    if (!core::utf8_valid(line)) {
      failure_ =
          ProviderError::transport(core::fill(read_failure_, {texts::kInvalidUtf8}));
      return false;
    }
    LineVerdict verdict = LineVerdict::Continue;
    if (auto err = on_line_(line, verdict)) {
      failure_ = std::move(err);
      return false;
    }
    if (verdict == LineVerdict::Stop) {
      stopped_ = true;
      return false;
    }
    return true;
  }

  const core::CancelToken& cancel_;
  const LineHandler& on_line_;
  std::string_view read_failure_;
  std::uint16_t status_ = 0;
  bool error_status_ = false;
  bool error_body_too_large_ = false;
  bool stopped_ = false;
  std::string error_body_;
  std::string pending_;
  std::optional<ProviderError> failure_;
};

// Waits `total` in slices; false when the cancel flag was seen set.
bool wait_watching_cancel(std::chrono::milliseconds total, const core::CancelToken& cancel,
                          const ProviderOptions& options) {
  auto left = total;
  while (left.count() > 0) {
    if (cancel.is_cancelled()) return false;
    const auto slice = std::min(left, kSlice);
    if (options.sleep) {
      options.sleep(slice);
    } else {
      std::this_thread::sleep_for(slice);
    }
    left -= slice;
  }
  return !cancel.is_cancelled();
}

std::string status_error_text(std::optional<std::string> body, std::uint16_t status,
                              bool reasoning_hint) {
  std::string text = error_body_text(body, kTurnErrorBodyBytes);
  if (reasoning_hint && status == 400) {
    const std::string lower = utf8::ascii_lower(text);
    const bool effort = lower.find("reasoning_effort") != std::string::npos ||
                        lower.find("reasoning effort") != std::string::npos;
    const bool tools = lower.find("tool") != std::string::npos ||
                       lower.find("function") != std::string::npos;
    if (effort && tools) text.append(texts::kReasoningModelHint);
  }
  return text;
}

}  // namespace

std::optional<ProviderError> TurnBudget::take(std::size_t bytes) {
  if (bytes > kMaxTurnBytes - used_) {
    return ProviderError::unexpected_response(texts::turn_too_large(kMaxTurnBytes));
  }
  used_ += bytes;
  return std::nullopt;
}

std::string error_body_text(const std::optional<std::string>& body, std::size_t limit) {
  if (!body) return std::string(texts::kUnreadableErrorBody);
  const std::string_view cut = utf8::cut_at_char_boundary(*body, limit);
  std::string out(cut);
  if (cut.size() < body->size()) out.append(texts::kEllipsis);
  return out;
}

std::optional<ProviderError> send_turn(HttpTransport& transport, const TurnSendSpec& spec,
                                       const core::CancelToken& cancel, const ProviderOptions& options,
                                       const LineHandler& on_line) {
  HttpRequest request;
  request.method = HttpRequest::Method::Post;
  request.url = spec.url;
  request.headers = spec.headers;
  request.body = spec.body;
  for (std::size_t attempt = 0;; ++attempt) {
    if (cancel.is_cancelled()) return ProviderError::cancelled();
    AttemptReader reader(cancel, on_line, spec.read_failure);
    const HttpExchange ex = transport.send(request, &cancel, reader);
    if (ex.end == HttpExchange::End::Cancelled) return ProviderError::cancelled();
    const bool last = attempt >= 2;
    if (!ex.answered) {
      if (!last) {
        if (!wait_watching_cancel(kWaits[attempt], cancel, options)) {
          return ProviderError::cancelled();
        }
        continue;
      }
      return ProviderError::transport(url_for_display(spec.url) + ": " + ex.failure);
    }
    if (!reader.error_status()) {
      if (reader.failure()) return std::move(reader.failure());
      if (ex.end == HttpExchange::End::Failed) {
        return ProviderError::transport(core::fill(spec.read_failure, {ex.failure}));
      }
      reader.finish();
      if (reader.failure()) return std::move(reader.failure());
      return std::nullopt;
    }
    const std::uint16_t status = reader.status();
    if (retryable_status(status) && !last) {
      if (!wait_watching_cancel(kWaits[attempt], cancel, options)) {
        return ProviderError::cancelled();
      }
      continue;
    }
    std::optional<std::string> body;
    if (ex.end == HttpExchange::End::Finished) body = std::move(reader).error_body();
    return ProviderError::http(status, status_error_text(std::move(body), status,
                                                         spec.reasoning_hint));
  }
}

core::Result<std::string, ProviderError> test_models_endpoint(
    HttpTransport& transport, const std::string& base_url, const std::optional<std::string>& key,
    const core::CancelToken& cancel, std::chrono::milliseconds time_limit) {
  const std::string url = base_url + "/models";
  std::vector<HttpHeader> headers;
  if (key) headers.push_back({"Authorization", "Bearer " + *key});
  HttpWholeResponse res = http_get_whole(transport, url, std::move(headers), &cancel, time_limit);
  if (res.cancelled) return core::err(ProviderError::cancelled());
  if (!res.answered) return core::err(ProviderError::transport(url_for_display(url) + ": " + res.failure));
  if (res.status >= 400) {
    return core::err(ProviderError::http(res.status, error_body_text(res.body, kTestErrorBodyBytes)));
  }
  if (!res.body) return core::err(ProviderError::transport(core::fill(texts::kReadingModels, {res.body_failure})));
  auto parsed = core::json_parse(*res.body);
  if (!parsed) {
    return core::err(ProviderError::unexpected_response(core::fill(texts::kBadModels, {parsed.error().display()})));
  }
  std::size_t n = 0;
  if (parsed->is_object()) {
    auto it = parsed->find("data");
    if (it != parsed->end() && it->is_array()) n = it->size();
  }
  return texts::connected(n);
}

std::string strip_trailing_slashes(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

}  // namespace velmora::ai
