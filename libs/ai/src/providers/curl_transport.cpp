// The libcurl transport. One easy handle and one multi handle per transport, reused for every
// request so connections are kept. The multi interface lets the transfer loop wake at least every
// 50 ms to look at the cancel flag, so Stop ends a stalled stream promptly; the progress callback
// aborts a transfer in progress as well.

#include <curl/curl.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "velmora/ai/providers/http_transport.hpp"
#include "velmora/core/log.hpp"

namespace velmora::ai {

namespace {

constexpr long kConnectTimeoutMs = 10000;
constexpr long kMaxRedirects = 5;
constexpr int kPollSliceMs = 50;

void global_init_once() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      core::fatal("velmora_ai::providers::http", "libcurl could not be initialised");
    }
  });
}

struct TransferState {
  HttpBodyReader* reader = nullptr;
  CURL* easy = nullptr;
  const core::CancelToken* cancel = nullptr;
  bool answered = false;
  bool stopped = false;
  bool cancelled = false;
  std::uint16_t status = 0;
};

// Delivers the status once the final (non-redirect) answer's body begins or the transfer ends.
bool deliver_status(TransferState& st) {
  if (st.answered) return true;
  long code = 0;
  curl_easy_getinfo(st.easy, CURLINFO_RESPONSE_CODE, &code);
  if (code <= 0) return true;
  st.answered = true;
  st.status = static_cast<std::uint16_t>(code);
  if (!st.reader->on_status(st.status)) {
    st.stopped = true;
    return false;
  }
  return true;
}

std::size_t write_cb(char* data, std::size_t size, std::size_t nmemb, void* user) {
  auto& st = *static_cast<TransferState*>(user);
  const std::size_t n = size * nmemb;
  long code = 0;
  curl_easy_getinfo(st.easy, CURLINFO_RESPONSE_CODE, &code);
  // The body of a redirect that is being followed is not the answer.
  if (code >= 300 && code < 400) {
    char* location = nullptr;
    curl_easy_getinfo(st.easy, CURLINFO_REDIRECT_URL, &location);
    if (location != nullptr) return n;
  }
  if (!deliver_status(st)) return 0;
  if (n == 0) return 0;
  if (!st.reader->on_body(std::string_view(data, n))) {
    st.stopped = true;
    return 0;
  }
  return n;
}

int xferinfo_cb(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& st = *static_cast<TransferState*>(user);
  if (st.cancel != nullptr && st.cancel->is_cancelled()) {
    st.cancelled = true;
    return 1;
  }
  return 0;
}

class CurlTransport final : public HttpTransport {
 public:
  CurlTransport() {
    global_init_once();
    easy_ = curl_easy_init();
    multi_ = curl_multi_init();
    if (easy_ == nullptr || multi_ == nullptr) {
      core::fatal("velmora_ai::providers::http", "libcurl could not create a handle");
    }
  }
  ~CurlTransport() override {
    curl_multi_cleanup(multi_);
    curl_easy_cleanup(easy_);
  }
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  HttpExchange send(const HttpRequest& request, const core::CancelToken* cancel,
                    HttpBodyReader& reader) override {
    TransferState st;
    st.reader = &reader;
    st.easy = easy_;
    st.cancel = cancel;

    curl_slist* headers = nullptr;
    std::string line;
    for (const HttpHeader& h : request.headers) {
      line = h.name + ": " + h.value;
      headers = curl_slist_append(headers, line.c_str());
    }
    // A large body must not wait for "100 Continue".
    headers = curl_slist_append(headers, "Expect:");

    char errbuf[CURL_ERROR_SIZE] = {};
    CURL* e = easy_;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.time_limit.count()));
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
    curl_easy_setopt(e, CURLOPT_UNRESTRICTED_AUTH, 0L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, write_cb);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &st);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, xferinfo_cb);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &st);
    if (request.method == HttpRequest::Method::Post) {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, request.body.data());
    } else {
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }

    HttpExchange out;
    CURLcode result = run(st);

    curl_easy_setopt(e, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, nullptr);
    curl_slist_free_all(headers);

    if (result == CURLE_OK && !st.cancelled) {
      if (!deliver_status(st)) result = CURLE_WRITE_ERROR;
    }
    out.answered = st.answered;
    out.status = st.status;
    if (st.cancelled) {
      out.end = HttpExchange::End::Cancelled;
    } else if (st.stopped) {
      out.end = HttpExchange::End::Stopped;
    } else if (result != CURLE_OK) {
      out.end = HttpExchange::End::Failed;
      out.failure = errbuf[0] != '\0' ? std::string(errbuf) : curl_easy_strerror(result);
    } else if (!st.answered) {
      out.end = HttpExchange::End::Failed;
      out.failure = "no HTTP status received";
    }
    return out;
  }

 private:
  CURLcode run(TransferState& st) {
    if (st.cancel != nullptr && st.cancel->is_cancelled()) {
      st.cancelled = true;
      return CURLE_ABORTED_BY_CALLBACK;
    }
    curl_multi_add_handle(multi_, easy_);
    CURLcode result = CURLE_OK;
    bool done = false;
    while (!done) {
      int running = 0;
      const CURLMcode mc = curl_multi_perform(multi_, &running);
      if (mc != CURLM_OK) {
        result = CURLE_FAILED_INIT;
        break;
      }
      int queued = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
        if (msg->msg == CURLMSG_DONE) {
          result = msg->data.result;
          done = true;
        }
      }
      if (done || running == 0) break;
      if (st.cancel != nullptr && st.cancel->is_cancelled()) {
        st.cancelled = true;
        break;
      }
      curl_multi_poll(multi_, nullptr, 0, kPollSliceMs, nullptr);
    }
    curl_multi_remove_handle(multi_, easy_);
    return result;
  }

  CURL* easy_ = nullptr;
  CURLM* multi_ = nullptr;
};

}  // namespace

std::unique_ptr<HttpTransport> make_curl_transport() { return std::make_unique<CurlTransport>(); }

}  // namespace velmora::ai
