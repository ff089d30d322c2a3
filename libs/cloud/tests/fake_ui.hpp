#pragma once
// A UI thread stand-in: the poster runs each closure at once under one lock, and the views record
// what the closures set, so a test can wait until a state shows.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

#include "velmora/core/ui_poster.hpp"
#include "velmora/cloud/account_worker.hpp"

namespace velmora::cloud::testing {

class InlinePoster final : public core::UiPoster {
 public:
  core::Result<void, std::string> post(std::function<void()> closure) override {
    {
      std::lock_guard lock(mutex);
      if (closed) return core::err(std::string("event loop ended"));
      closure();
      ++posts;
    }
    changed.notify_all();
    return {};
  }
  // Waits until `pred` holds (checked under the lock) or the time is up.
  bool wait_for(const std::function<bool()>& pred, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, limit, pred);
  }
  std::mutex mutex;
  std::condition_variable changed;
  bool closed = false;
  int posts = 0;
};

struct FakeAccountView final : AccountView {
  std::string status = "signed-out", user_code, error, identity, provider, latest_version;
  std::int32_t credits = 0;
  bool credits_known = false, update_available = false;
  std::vector<std::string> user_codes_shown;

  void set_status(const std::string& s) override { status = s; }
  void set_user_code(const std::string& c) override {
    user_code = c;
    if (!c.empty()) user_codes_shown.push_back(c);
  }
  void set_error(const std::string& e) override { error = e; }
  void set_identity(const std::string& i) override { identity = i; }
  void set_provider(const std::string& p) override { provider = p; }
  void set_credits(std::int32_t c) override { credits = c; }
  void set_credits_known(bool k) override { credits_known = k; }
  void set_update_available(bool a) override { update_available = a; }
  void set_latest_version(const std::string& v) override { latest_version = v; }
};

}  // namespace velmora::cloud::testing
