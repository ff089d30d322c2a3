#include "velmora/cloud/testing/fake_server.hpp"

#include <chrono>
#include <stdexcept>

namespace velmora::cloud::testing {

std::string SeenRequest::header(const std::string& name) const {
  auto it = headers.find(name);
  return it == headers.end() ? std::string() : it->second;
}

FakeServer::FakeServer() {
  server_.set_post_routing_handler([this](const httplib::Request& req, httplib::Response&) {
    SeenRequest r;
    r.method = req.method;
    r.path = req.target;
    r.body = req.body;
    r.headers = req.headers;
    std::lock_guard lock(mutex_);
    seen_.push_back(std::move(r));
  });
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("fake server could not bind");
}

void FakeServer::start() {
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // stop() only reaches a server that is already running; a test that never calls the server
  // would otherwise leave the accept loop waiting for ever.
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeServer::~FakeServer() {
  stopping_ = true;
  server_.stop();
  if (thread_.joinable()) thread_.join();
}

std::string FakeServer::base() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<SeenRequest> FakeServer::requests() const {
  std::lock_guard lock(mutex_);
  return seen_;
}

std::size_t FakeServer::count(const std::string& path_prefix) const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (const auto& r : seen_) n += r.path.rfind(path_prefix, 0) == 0 ? 1U : 0U;
  return n;
}

}  // namespace velmora::cloud::testing
