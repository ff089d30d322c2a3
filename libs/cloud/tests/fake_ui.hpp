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

#include "velmora/cloud/stock_worker.hpp"

namespace velmora::cloud::testing {

struct FakeStockView final : StockMediaView {
  struct Row {
    StockRowSource source;
    std::string state;
    float progress = 0.0F;
    std::uint32_t thumbnail_width = 0;
  };
  std::string status = "idle", message;
  bool has_more = false, loading_more = false;
  std::vector<Row> rows;
  std::vector<std::string> statuses;

  void set_status(const std::string& s) override {
    status = s;
    statuses.push_back(s);
  }
  void set_message(const std::string& m) override { message = m; }
  void set_results(const std::vector<StockRowSource>& sources) override {
    rows.clear();
    for (const auto& s : sources) rows.push_back(Row{s, "", 0.0F, 0});
  }
  void set_has_more(bool h) override { has_more = h; }
  void set_loading_more(bool l) override { loading_more = l; }
  std::optional<std::string> row_key(std::size_t i) const override {
    if (i >= rows.size()) return std::nullopt;
    return rows[i].source.key;
  }
  void set_row_state(std::size_t i, const std::string& s) override { rows[i].state = s; }
  void set_row_progress(std::size_t i, float f) override { rows[i].progress = f; }
  void set_row_thumbnail(std::size_t i, const core::RgbaImage& img) override { rows[i].thumbnail_width = img.width; }
};

}  // namespace velmora::cloud::testing
