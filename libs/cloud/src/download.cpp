// Streaming one body into a part file and moving it into place.

#include "velmora/cloud/download.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <optional>

#include "http/agent.hpp"
#include "velmora/core/utf8.hpp"
#include "velmora/cloud/client.hpp"

namespace velmora::cloud {

namespace {

namespace fs = std::filesystem;

http::AgentOptions download_agent_options() {
  http::AgentOptions o;
  o.connect_timeout = std::chrono::seconds(15);
  o.deadline = std::chrono::milliseconds(0);
  o.accept_compressed = false;  // so the received length is the announced one
  return o;
}

// "+123" or "123"; anything else is no length.
std::optional<std::uint64_t> parse_length(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::string_view s(*text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto d = static_cast<std::uint64_t>(c - '0');
    if (v > (UINT64_MAX - d) / 10) return std::nullopt;
    v = v * 10 + d;
  }
  return v;
}

class PartFileSink final : public http::ResponseSink {
 public:
  PartFileSink(const fs::path& destination, const core::CancelToken& cancel, DownloadProgress* progress)
      : destination_(destination), part_(download_part_path(destination)), cancel_(cancel), progress_(progress) {}
  ~PartFileSink() override { close_file(); }
  PartFileSink(const PartFileSink&) = delete;
  PartFileSink& operator=(const PartFileSink&) = delete;

  bool on_head(const http::Head& head) override {
    status_ = head.status;
    if (status_ >= 400) return true;  // the error body is kept for the message
    announced_ = parse_length(head.header("Content-Length"));
    if (destination_.has_parent_path()) {
      std::error_code ec;
      fs::create_directories(destination_.parent_path(), ec);
      if (ec) return fail(CloudError::io(ec, ec.message()));
    }
    // A part file left by a crash is removed; the new one is ours alone, and never a link.
    ::unlink(part_.c_str());
    fd_ = ::open(part_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) return fail(CloudError::io_errno(errno));
    return true;
  }

  bool on_body(std::string_view bytes) override {
    if (status_ >= 400) {
      if (error_body_.size() + bytes.size() > http::kWholeBodyLimit) {
        error_body_unreadable_ = true;
        return false;
      }
      error_body_.append(bytes);
      return true;
    }
    if (cancel_.is_cancelled()) {
      cancelled_ = true;
      return false;
    }
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return fail(CloudError::io_errno(errno));
      if (n == 0) return fail(CloudError::io(std::make_error_code(std::errc::io_error), "failed to write whole buffer"));
      bytes.remove_prefix(static_cast<std::size_t>(n));
      received_ += static_cast<std::uint64_t>(n);
    }
    report_progress();
    return true;
  }

  // After the body has ended: the length checked, flushed, closed and renamed into place.
  core::Result<void, CloudError> finish() {
    if (announced_ && *announced_ != received_) {
      discard();
      return core::err(CloudError::network("download stream: received " + std::to_string(received_) +
                                           " bytes of the " + std::to_string(*announced_) + " announced"));
    }
    if (::fsync(fd_) != 0) {
      const int e = errno;
      discard();
      return core::err(CloudError::io_errno(e));
    }
    close_file();
    if (::rename(part_.c_str(), destination_.c_str()) != 0) return core::err(CloudError::io_errno(errno));
    return {};
  }

  void discard() {
    close_file();
    ::unlink(part_.c_str());
  }

  std::uint16_t status() const { return status_; }
  bool cancelled() const { return cancelled_; }
  const std::optional<CloudError>& failure() const { return failure_; }
  std::optional<std::string> error_body() const {
    if (error_body_unreadable_ || !core::utf8_valid(error_body_)) return std::nullopt;
    return error_body_;
  }

 private:
  bool fail(CloudError e) {
    failure_ = std::move(e);
    return false;
  }
  void close_file() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  void report_progress() {
    if (progress_ == nullptr || !progress_->report || !announced_ || *announced_ == 0) return;
    const double fraction = static_cast<double>(received_) / static_cast<double>(*announced_);
    const auto f32 = static_cast<float>(fraction);
    if (fraction >= kDownloadCompleteFraction || f32 - progress_->last_reported >= kDownloadProgressStep) {
      progress_->last_reported = f32;
      progress_->report(f32);
    }
  }

  fs::path destination_;
  fs::path part_;
  const core::CancelToken& cancel_;
  DownloadProgress* progress_;
  int fd_ = -1;
  std::uint16_t status_ = 0;
  std::optional<std::uint64_t> announced_;
  std::uint64_t received_ = 0;
  bool cancelled_ = false;
  std::optional<CloudError> failure_;
  std::string error_body_;
  bool error_body_unreadable_ = false;
};

}  // namespace

std::optional<std::string> url_file_extension(std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  const std::size_t dot = url.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string ext(url.substr(dot + 1));
  if (ext.empty() || ext.size() > 4) return std::nullopt;
  for (char& c : ext) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 || std::isalnum(u) == 0) return std::nullopt;
    c = static_cast<char>(std::tolower(u));
  }
  return ext;
}

core::Result<void, CloudError> cloud_download_to_file(const std::string& url, const fs::path& destination,
                                                      const core::CancelToken& cancel, DownloadProgress* progress) {
  http::Agent agent(download_agent_options());
  http::Request request;
  request.url = url;
  PartFileSink sink(destination, cancel, progress);
  const http::Exchange ex = agent.send(request, sink, &cancel);

  if (ex.end == http::Exchange::End::Cancelled || sink.cancelled()) {
    sink.discard();
    return core::err(CloudError::cancelled());
  }
  if (sink.failure()) {
    sink.discard();
    return core::err(*sink.failure());
  }
  if (!ex.answered) return core::err(cloud_error_from_http(url, HttpCallFailure{false, ex.failure, 0, std::nullopt}));
  if (sink.status() >= 400) {
    std::optional<std::string> body;
    if (ex.end == http::Exchange::End::Finished) body = sink.error_body();
    return core::err(cloud_error_from_http(url, HttpCallFailure{true, {}, sink.status(), std::move(body)}));
  }
  if (ex.end != http::Exchange::End::Finished) {
    sink.discard();
    return core::err(CloudError::network("download stream: " + ex.failure));
  }
  return sink.finish();
}

}  // namespace velmora::cloud
