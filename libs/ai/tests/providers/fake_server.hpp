#pragma once
// A scripted HTTP server on 127.0.0.1 (ephemeral port) standing in for an OpenAI-compatible model
// provider. Each path has a queue of replies; every request takes the next one (the last one
// repeats). Every request is recorded with its headers and body.

#include <httplib.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmora::ai::testing {

struct Reply {
  int status = 200;
  std::string content_type = "text/event-stream";
  std::vector<std::string> chunks;  // written one by one, in order
  bool stall = false;               // after the chunks, keep the connection open, silent
  std::string location;             // a redirect target (with a 3xx status)
};

struct Recorded {
  std::string method;
  std::string path;
  std::string body;
  httplib::Headers headers;

  bool has_header(const std::string& name) const { return headers.find(name) != headers.end(); }
  std::string header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
};

class FakeServer {
 public:
  FakeServer() {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
      handle(req, res);
    };
    server_.Get(".*", handler);
    server_.Post(".*", handler);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FakeServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  int port() const { return port_; }
  std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  void script(const std::string& path, std::vector<Reply> replies) {
    std::lock_guard<std::mutex> lock(mu_);
    scripts_[path] = std::move(replies);
    served_[path] = 0;
  }
  std::vector<Recorded> requests() const {
    std::lock_guard<std::mutex> lock(mu_);
    return recorded_;
  }

 private:
  void handle(const httplib::Request& req, httplib::Response& res) {
    Reply reply;
    {
      std::lock_guard<std::mutex> lock(mu_);
      recorded_.push_back(Recorded{req.method, req.path, req.body, req.headers});
      auto it = scripts_.find(req.path);
      if (it == scripts_.end() || it->second.empty()) {
        res.status = 404;
        res.set_content("no script for " + req.path, "text/plain");
        return;
      }
      std::size_t& n = served_[req.path];
      reply = it->second[std::min(n, it->second.size() - 1)];
      ++n;
    }
    res.status = reply.status;
    if (!reply.location.empty()) res.set_header("Location", reply.location);
    auto chunks = std::make_shared<std::vector<std::string>>(reply.chunks);
    auto next = std::make_shared<std::size_t>(0);
    const bool stall = reply.stall;
    res.set_chunked_content_provider(
        reply.content_type, [this, chunks, next, stall](std::size_t, httplib::DataSink& sink) {
          while (*next < chunks->size()) {
            const std::string& c = (*chunks)[(*next)++];
            if (!c.empty()) return sink.write(c.data(), c.size());
          }
          if (stall) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!stopping_ && std::chrono::steady_clock::now() < until) {
              std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            return false;
          }
          sink.done();
          return true;
        });
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mu_;
  std::map<std::string, std::vector<Reply>> scripts_;
  std::map<std::string, std::size_t> served_;
  std::vector<Recorded> recorded_;
};

inline Reply reply(int status, std::vector<std::string> chunks,
                   std::string content_type = "text/event-stream") {
  Reply r;
  r.status = status;
  r.chunks = std::move(chunks);
  r.content_type = std::move(content_type);
  return r;
}
inline Reply stalled(std::vector<std::string> chunks) {
  Reply r = reply(200, std::move(chunks));
  r.stall = true;
  return r;
}
inline Reply redirect(int status, std::string location) {
  Reply r = reply(status, {}, "text/plain");
  r.location = std::move(location);
  return r;
}

// A port on 127.0.0.1 that takes connections (the kernel completes them while they wait to be
// accepted) and never answers a request. close() resets every waiting connection.
class SilentListener {
 public:
  SilentListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      throw std::runtime_error("could not open a listening socket");
    }
    port_ = ntohs(addr.sin_port);
  }
  ~SilentListener() { close(); }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Server-sent event lines from JSON payload texts: "data: {...}\n\n" each.
inline std::string sse(const std::string& payload) { return "data: " + payload + "\n\n"; }

}  // namespace velmora::ai::testing
