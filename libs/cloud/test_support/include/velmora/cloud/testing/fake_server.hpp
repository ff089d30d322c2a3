#pragma once
// A fake cloud, stock or generation server for the tests of the cloud client and of its users
// (the library workers): cpp-httplib on 127.0.0.1 at an
// ephemeral port, serving on its own thread, recording every request it receives.

#include <httplib.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmora::cloud::testing {

struct SeenRequest {
  std::string method;
  std::string path;    // with the query, as sent
  std::string body;
  httplib::Headers headers;
  std::string header(const std::string& name) const;
  bool has_header(const std::string& name) const { return headers.count(name) > 0; }
};

class FakeServer {
 public:
  FakeServer();
  ~FakeServer();
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  httplib::Server& http() { return server_; }
  int port() const { return port_; }
  // "http://127.0.0.1:<port>".
  std::string base() const;
  // Serving starts after the routes are set.
  void start();

  std::vector<SeenRequest> requests() const;
  std::size_t count(const std::string& path_prefix) const;
  // Raised by ~FakeServer so that handlers that stall can end.
  const std::atomic<bool>& stopping() const { return stopping_; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<SeenRequest> seen_;
  std::atomic<bool> stopping_{false};
};

}  // namespace velmora::cloud::testing
