#include <utility>

#include "agent/text_util.hpp"
#include "providers/provider_texts.hpp"
#include "velmora/ai/providers/http_transport.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::ai {

namespace {

class WholeBodyReader final : public HttpBodyReader {
 public:
  bool on_status(std::uint16_t) override { return true; }
  bool on_body(std::string_view bytes) override {
    if (body.size() + bytes.size() > kHttpWholeBodyLimit) {
      too_large = true;
      return false;
    }
    body.append(bytes);
    return true;
  }
  std::string body;
  bool too_large = false;
};

}  // namespace

HttpWholeResponse http_get_whole(HttpTransport& transport, const std::string& url,
                                 std::vector<HttpHeader> headers, const core::CancelToken* cancel,
                                 std::chrono::milliseconds time_limit) {
  HttpRequest request;
  request.method = HttpRequest::Method::Get;
  request.url = url;
  request.headers = std::move(headers);
  request.time_limit = time_limit;
  WholeBodyReader reader;
  const HttpExchange ex = transport.send(request, cancel, reader);
  HttpWholeResponse out;
  if (ex.end == HttpExchange::End::Cancelled) {
    out.cancelled = true;
    return out;
  }
  out.answered = ex.answered;
  out.status = ex.status;
  if (!ex.answered) {
    out.failure = ex.failure.empty() ? std::string(texts::kNoAnswer) : ex.failure;
    return out;
  }
  if (reader.too_large) {
    out.body_failure = std::string(texts::kBodyTooLarge);
  } else if (ex.end == HttpExchange::End::Failed) {
    out.body_failure = ex.failure;
  } else if (!core::utf8_valid(reader.body)) {
    out.body_failure = std::string(texts::kInvalidUtf8);
  } else {
    out.body = std::move(reader.body);
  }
  return out;
}

std::string url_for_display(std::string_view url) {
  const std::size_t scheme = url.find("://");
  const std::size_t authority = scheme == std::string_view::npos ? 0 : scheme + 3;
  std::size_t end = url.find_first_of("/?#", authority);
  if (end == std::string_view::npos) end = url.size();
  const std::string_view auth = url.substr(authority, end - authority);
  const std::size_t at = auth.rfind('@');
  if (at == std::string_view::npos) return std::string(url);
  std::string out(url.substr(0, authority));
  out.append(auth.substr(at + 1));
  out.append(url.substr(end));
  return out;
}

}  // namespace velmora::ai
