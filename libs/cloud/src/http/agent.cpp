// The libcurl agent. Redirects are followed here, hop by hop, so that the headers of each hop are
// ours to choose: the bearer or key header stays with the origin the caller named.

#include "http/agent.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "http/url.hpp"
#include "texts.hpp"
#include "velmora/core/utf8.hpp"
#include "velmora/core/log.hpp"

namespace velmora::cloud::http {

namespace {

constexpr int kMaxRedirects = 5;

void global_init_once() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      core::fatal("velmora_cloud::client", "libcurl could not be initialised");
    }
  });
}

bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
    s.remove_suffix(1);
  }
  return s;
}

bool is_redirect(std::uint16_t status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

struct Transfer {
  ResponseSink* sink = nullptr;
  const core::CancelToken* cancel = nullptr;
  Head head;
  bool head_done = false;
  bool redirect = false;
  bool delivered = false;
  bool stopped = false;
  bool cancelled = false;
};

std::size_t header_cb(char* data, std::size_t size, std::size_t nmemb, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * nmemb;
  const std::string_view raw(data, n);
  const std::string_view line = trim(raw);
  if (raw.starts_with("HTTP/")) {
    t.head = Head{};
    t.head_done = false;
    t.redirect = false;
    const std::size_t space = raw.find(' ');
    if (space != std::string_view::npos && space + 4 <= raw.size()) {
      unsigned code = 0;
      for (std::size_t i = space + 1; i < space + 4; ++i) {
        const char c = raw[i];
        if (c < '0' || c > '9') return 0;
        code = code * 10 + static_cast<unsigned>(c - '0');
      }
      t.head.status = static_cast<std::uint16_t>(code);
    }
    return n;
  }
  if (line.empty()) {
    if (t.head.status < 200) return n;  // an interim answer; the real one follows
    t.head_done = true;
    if (is_redirect(t.head.status) && t.head.header("Location")) {
      t.redirect = true;
      return n;
    }
    t.delivered = true;
    if (!t.sink->on_head(t.head)) {
      t.stopped = true;
      return 0;
    }
    return n;
  }
  const std::size_t colon = line.find(':');
  if (colon != std::string_view::npos) {
    t.head.headers.push_back({std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1)))});
  }
  return n;
}

std::size_t write_cb(char* data, std::size_t size, std::size_t nmemb, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * nmemb;
  if (t.redirect) return n;  // the body of a redirect is not the answer
  if (!t.delivered || n == 0) return n;
  if (!t.sink->on_body(std::string_view(data, n))) {
    t.stopped = true;
    return 0;
  }
  return n;
}

int progress_cb(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& t = *static_cast<Transfer*>(user);
  if (t.cancel != nullptr && t.cancel->is_cancelled()) {
    t.cancelled = true;
    return 1;
  }
  return 0;
}

Exchange failed(std::string text, bool timed_out = false) {
  Exchange ex;
  ex.end = Exchange::End::Failed;
  ex.failure = std::move(text);
  ex.timed_out = timed_out;
  return ex;
}

}  // namespace

std::optional<std::string> Head::header(std::string_view name) const {
  for (const Header& h : headers) {
    if (iequals(h.name, name)) return h.value;
  }
  return std::nullopt;
}

struct Agent::Impl {
  CURL* easy = nullptr;
  AgentOptions options;
};

Agent::Agent(AgentOptions options) : impl_(new Impl) {
  global_init_once();
  impl_->easy = curl_easy_init();
  impl_->options = options;
  if (impl_->easy == nullptr) core::fatal("velmora_cloud::client", "libcurl could not create a handle");
}

Agent::~Agent() {
  curl_easy_cleanup(impl_->easy);
  delete impl_;
}

Exchange Agent::send(const Request& request, ResponseSink& sink, const core::CancelToken* cancel) {
  const auto start = std::chrono::steady_clock::now();
  const AgentOptions& opt = impl_->options;
  auto first = parse_url(request.url);
  if (!first) return failed(std::string(texts::kInvalidUrl));
  if (!scheme_is_web(first->scheme)) return failed(std::string(texts::kUnsupportedScheme));
  const std::string home_origin = first->origin;

  std::string url = first->url;
  std::string origin = first->origin;
  bool post = request.method == Request::Method::Post;
  std::string body = request.body;

  for (int hop = 0;; ++hop) {
    if (cancel != nullptr && cancel->is_cancelled()) {
      Exchange ex;
      ex.end = Exchange::End::Cancelled;
      return ex;
    }
    long timeout_ms = 0;
    long connect_ms = static_cast<long>(opt.connect_timeout.count());
    if (opt.deadline.count() > 0) {
      const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
      const auto left = opt.deadline - spent;
      if (left.count() <= 0) return failed(std::string(texts::kDeadlinePassed), true);
      timeout_ms = static_cast<long>(left.count());
      connect_ms = std::min(connect_ms, timeout_ms);
    }

    curl_slist* headers = nullptr;
    bool has_content_type = false;
    for (const Header& h : request.headers) {
      if (iequals(h.name, "Authorization") && origin != home_origin) continue;
      if (iequals(h.name, "Content-Type")) {
        if (!post) continue;
        has_content_type = true;
      }
      headers = curl_slist_append(headers, (h.name + ": " + h.value).c_str());
    }
    headers = curl_slist_append(headers, "Expect:");
    // libcurl would label a POST body as a form; a body without a type of ours goes without one.
    if (post && !has_content_type) headers = curl_slist_append(headers, "Content-Type:");

    Transfer t;
    t.sink = &sink;
    t.cancel = cancel;
    char errbuf[CURL_ERROR_SIZE] = {};
    CURL* e = impl_->easy;
    curl_easy_reset(e);
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_PROXY, "");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, connect_ms);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeout_ms);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(opt.low_speed_time.count()));
    if (opt.accept_compressed) curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, header_cb);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, write_cb);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, progress_cb);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    if (post) {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, body.data());
    } else {
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode result = curl_easy_perform(e);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, nullptr);
    curl_slist_free_all(headers);

    Exchange ex;
    ex.answered = t.delivered;
    ex.head = t.head;
    if (t.cancelled) {
      ex.end = Exchange::End::Cancelled;
      return ex;
    }
    if (t.stopped) {
      ex.end = Exchange::End::Stopped;
      return ex;
    }
    if (result != CURLE_OK) {
      ex.end = Exchange::End::Failed;
      ex.failure = errbuf[0] != '\0' ? std::string(errbuf) : std::string(curl_easy_strerror(result));
      ex.timed_out = result == CURLE_OPERATION_TIMEDOUT;
      return ex;
    }
    if (t.redirect) {
      if (hop >= kMaxRedirects) return failed(std::string(texts::kTooManyRedirects));
      auto next = resolve_redirect(url, *t.head.header("Location"));
      if (!next || !scheme_is_web(next->scheme)) return failed(std::string(texts::kRedirectNotWeb));
      const std::uint16_t s = t.head.status;
      if (s == 303 || (post && (s == 301 || s == 302))) {
        post = false;
        body.clear();
      }
      url = next->url;
      origin = next->origin;
      continue;
    }
    if (!t.head_done) return failed(std::string(texts::kNoStatus));
    ex.end = Exchange::End::Finished;
    return ex;
  }
}

namespace {

class WholeSink final : public ResponseSink {
 public:
  bool on_head(const Head&) override { return true; }
  bool on_body(std::string_view bytes) override {
    if (body.size() + bytes.size() > kWholeBodyLimit) {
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

WholeResponse send_whole(Agent& agent, const Request& request, const core::CancelToken* cancel) {
  WholeSink sink;
  WholeResponse out;
  out.exchange = agent.send(request, sink, cancel);
  if (!out.exchange.answered) return out;
  if (sink.too_large) {
    out.body_failure = std::string(texts::kBodyTooLarge);
  } else if (out.exchange.end == Exchange::End::Failed) {
    out.body_failure = out.exchange.failure;
  } else if (out.exchange.end == Exchange::End::Cancelled) {
    out.body_failure = "cancelled";
  } else if (!core::utf8_valid(sink.body)) {
    out.body_failure = std::string(texts::kInvalidUtf8);
  } else {
    out.body = std::move(sink.body);
  }
  return out;
}

HttpCallFailure WholeResponse::failure() const {
  HttpCallFailure f;
  f.answered = exchange.answered;
  f.transport_text = exchange.failure.empty() ? std::string(texts::kNoStatus) : exchange.failure;
  f.status = exchange.head.status;
  f.body = body;
  return f;
}

Header bearer(std::string_view token) { return {"Authorization", "Bearer " + std::string(token)}; }

std::string form_encode(const std::vector<std::pair<std::string, std::string>>& pairs) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  auto encode = [](std::string& out, std::string_view s) {
    for (const char ch : s) {
      const auto c = static_cast<unsigned char>(ch);
      if (std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '*') {
        out += ch;
      } else if (c == ' ') {
        out += '+';
      } else {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 0x0F];
      }
    }
  };
  std::string out;
  for (const auto& [k, v] : pairs) {
    if (!out.empty()) out += '&';
    encode(out, k);
    out += '=';
    encode(out, v);
  }
  return out;
}

std::string path_segment(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string trim_trailing_slashes(std::string_view url) {
  while (!url.empty() && url.back() == '/') url.remove_suffix(1);
  return std::string(url);
}

}  // namespace velmora::cloud::http
