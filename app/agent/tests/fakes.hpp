#pragma once
// Test doubles of the agent host's surroundings: a UI thread that runs posted closures, an
// assistant view that records what it is shown and answers approval cards from a script, a
// quiet renderer for engines that never draw, and the editor as an engine behind the editor link.

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "velmora/agent/app_control.hpp"
#include "velmora/agent/assistant_view.hpp"
#include "velmora/agent/editor_link.hpp"
#include "velmora/agent/tool_host.hpp"
#include "velmora/core/channel.hpp"
#include "velmora/engine/engine.hpp"

namespace velmora::agent::testing {

// A UI event loop on its own thread. post() fails once stopped, as a closed event loop does.
class UiLoop final : public core::UiPoster {
 public:
  UiLoop() : thread_([this] { run(); }) {}
  ~UiLoop() override { stop(); }

  core::Result<void, std::string> post(std::function<void()> closure) override {
    std::lock_guard lock(mutex_);
    if (stopped_) return core::err(std::string("the event loop has ended"));
    queue_.push_back(std::move(closure));
    ready_.notify_one();
    return {};
  }
  std::thread::id thread_id() const { return thread_.get_id(); }
  // Runs `fn` on the UI thread and waits for it.
  void sync(const std::function<void()>& fn) {
    std::promise<void> done;
    auto future = done.get_future();
    if (!post([&] {
          fn();
          done.set_value();
        })) {
      return;
    }
    future.wait();
  }
  void stop() {
    {
      std::lock_guard lock(mutex_);
      if (stopped_) return;
      stopped_ = true;
      ready_.notify_one();
    }
    thread_.join();
  }

 private:
  void run() {
    while (true) {
      std::function<void()> fn;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return stopped_ || !queue_.empty(); });
        if (queue_.empty()) return;
        fn = std::move(queue_.front());
        queue_.pop_front();
      }
      fn();
    }
  }
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> queue_;
  bool stopped_ = false;
  std::thread thread_;
};

struct ViewRow {
  std::string kind;
  std::string text;
  friend bool operator==(const ViewRow&, const ViewRow&) = default;
};

// The assistant panel: its transcript rows and what the agent showed. Approval cards are
// answered from `approval_script` (0 Run, 1 Decline), the way a user presses the card's button.
class FakeView final : public AssistantView {
 public:
  explicit FakeView(UiLoop& loop) : loop_(loop) {}

  void connect_approvals(std::shared_ptr<std::atomic<std::uint64_t>> pending, core::Sender<ApprovalAnswer> answers) {
    std::lock_guard lock(mutex);
    pending_ = std::move(pending);
    answers_.emplace(std::move(answers));
  }

  void show_provider_status(bool configured, const std::string& path) override {
    std::lock_guard lock(mutex);
    provider_configured = configured;
    settings_path = path;
  }
  void run_started() override {
    std::lock_guard lock(mutex);
    busy = true;
    plan_visible = false;
    applied = false;
  }
  void run_finished() override {
    std::lock_guard lock(mutex);
    busy = false;
    ++runs_finished;
  }
  void hide_plan_review() override {
    std::lock_guard lock(mutex);
    plan_visible = false;
  }
  void show_plan_review(const std::vector<std::string>& plan, bool visible) override {
    std::lock_guard lock(mutex);
    plan_rows = plan;
    plan_visible = visible;
  }
  void set_rules_truncated(bool t) override {
    std::lock_guard lock(mutex);
    rules_truncated = t;
  }
  void show_applied_indicator() override {
    std::lock_guard lock(mutex);
    applied = true;
  }
  void append_row(const std::string& kind, const std::string& text) override {
    std::lock_guard lock(mutex);
    rows.push_back({kind, text});
  }
  void append_streamed_text(const std::string& role, const std::string& delta) override {
    std::lock_guard lock(mutex);
    if (!rows.empty() && rows.back().kind == role) {
      rows.back().text += delta;
    } else {
      rows.push_back({role, delta});
    }
  }
  void append_image_row(const core::RgbaImage& image, const std::string& caption, double) override {
    std::lock_guard lock(mutex);
    rows.push_back({"image", caption});
    images.push_back(image);
  }
  void replace_transcript(const std::vector<TranscriptEntry>& entries) override {
    std::lock_guard lock(mutex);
    rows.clear();
    for (const auto& e : entries) rows.push_back({e.kind, e.text});
    ++replaced;
  }
  std::vector<TranscriptEntry> transcript_snapshot() override {
    std::lock_guard lock(mutex);
    std::vector<TranscriptEntry> out;
    for (const auto& r : rows) out.push_back({r.kind, r.text});
    return out;
  }
  void show_chat_list(const std::vector<std::string>& labels, const std::vector<std::string>& ids,
                      const std::optional<std::string>& current) override {
    std::lock_guard lock(mutex);
    ++chat_lists;
    chat_labels = labels;
    chat_ids = ids;
    current_chat = current;
  }
  void show_approval(const std::string& title, const std::string& detail) override {
    std::optional<std::uint8_t> answer;
    {
      std::lock_guard lock(mutex);
      approval_open = true;
      approval_titles.push_back(title);
      approval_details.push_back(detail);
      if (!approval_script.empty()) {
        answer = approval_script.front();
        approval_script.pop_front();
      }
    }
    // The user presses a button a moment later, as a separate UI event.
    if (answer) {
      (void)loop_.post([this, a = *answer] {
        std::lock_guard lock(mutex);
        if (pending_ && answers_) approval_card_answer(*pending_, *answers_, a);
      });
    }
  }
  void hide_approval() override {
    std::lock_guard lock(mutex);
    approval_open = false;
  }
  void raise_assistant_panel() override {
    std::lock_guard lock(mutex);
    panel_raised = true;
  }

  std::vector<ViewRow> rows_copy() {
    std::lock_guard lock(mutex);
    return rows;
  }
  std::vector<ViewRow> rows_of(const std::string& kind) {
    std::lock_guard lock(mutex);
    std::vector<ViewRow> out;
    for (const auto& r : rows) {
      if (r.kind == kind) out.push_back(r);
    }
    return out;
  }

  std::mutex mutex;
  std::vector<ViewRow> rows;
  std::vector<core::RgbaImage> images;
  bool provider_configured = false;
  std::string settings_path;
  bool busy = false;
  int runs_finished = 0;
  bool plan_visible = false;
  std::vector<std::string> plan_rows;
  bool rules_truncated = false;
  bool applied = false;
  int replaced = 0;
  int chat_lists = 0;  // every request ends by publishing the chat list
  std::vector<std::string> chat_labels;
  std::vector<std::string> chat_ids;
  std::optional<std::string> current_chat;
  bool approval_open = false;
  bool panel_raised = false;
  std::vector<std::string> approval_titles;
  std::vector<std::string> approval_details;
  std::deque<std::uint8_t> approval_script;

 private:
  UiLoop& loop_;
  std::shared_ptr<std::atomic<std::uint64_t>> pending_;
  std::optional<core::Sender<ApprovalAnswer>> answers_;
};

// A renderer for engines whose pictures no test looks at.
class QuietRenderer final : public engine::Renderer {
 public:
  void set_use_proxies(bool) override {}
  void clear_caches() override {}
  void bind_media_proxy(models::MediaId, const std::filesystem::path&) override {}
  void forget_media(models::MediaId) override {}
  void invalidate_media(models::MediaId) override {}
  core::Result<core::RgbaImage, engine::RenderError> render_frame(const models::Project&, core::RationalTime, std::uint32_t,
                                                                  std::uint32_t, const engine::RenderOverrides&) override {
    return core::RgbaImage{};
  }
  std::optional<engine::CanvasSize> measure_generator(const models::Generator&, engine::CanvasSize canvas,
                                                      std::uint32_t) override {
    return canvas;
  }
};

// The editor's UI state and the calls made on it.
class RecordedSurface final : public AppControlSurface {
 public:
  AppUiState state;
  std::int64_t sequence = 300;
  std::vector<std::string> calls;

  AppUiState read() override { return state; }
  std::int64_t measure_sequence() override { return sequence; }
  std::int64_t sequence_end() override { return sequence; }
  void play() override { state.playing = true; calls.push_back("play"); }
  void pause() override { state.playing = false; calls.push_back("pause"); }
  void toggle_play() override { state.playing = !state.playing; calls.push_back("toggle"); }
  void seek_to_start() override { state.playhead = 0; }
  void set_playhead(std::int32_t t) override { state.playhead = t; }
  void set_loop(bool on, std::int32_t in, std::int32_t out) override {
    state.loop_enabled = on;
    state.in_mark = in;
    state.out_mark = out;
  }
  void set_zoom(float v) override { state.zoom = v; }
  void zoom_in_step() override { state.zoom *= 2; }
  void zoom_out_step() override { state.zoom /= 2; }
  void zoom_to_fit() override { state.zoom = 1; }
  AppSelection select_clip(const std::string& track, const std::string& clip, bool) override { return {{clip}, clip, track}; }
  AppSelection toggle_clip(const std::vector<std::string>& current, const std::string& track, const std::string& clip,
                           bool) override {
    AppSelection s{current, "", track};
    auto it = std::find(s.clip_ids.begin(), s.clip_ids.end(), clip);
    if (it != s.clip_ids.end()) {
      s.clip_ids.erase(it);
    } else {
      s.clip_ids.push_back(clip);
      s.clip_id = clip;
    }
    return s;
  }
  void set_selection(const AppSelection& s) override { state.selection = s; }
  void set_panel(PanelId p, bool v) override { state.panels[static_cast<int>(p)] = v; }
  void set_theme_index(std::int32_t i) override { state.theme_index = i; }
  void window_minimize() override { calls.push_back("minimize"); }
  void window_set_minimized(bool m) override { state.window_minimized = m; }
  void window_set_maximized(bool m) override { state.window_maximized = m; }
  void window_move(std::int32_t, std::int32_t) override { calls.push_back("move"); }
  void window_resize(std::int32_t, std::int32_t) override { calls.push_back("resize"); }
  void close_request() override { state.launch_visible = true; }
};

inline engine::EngineServices quiet_services() {
  engine::EngineServices s;
  s.make_renderer = []() -> core::Result<std::unique_ptr<engine::Renderer>, engine::RenderError> {
    return std::unique_ptr<engine::Renderer>(std::make_unique<QuietRenderer>());
  };
  return s;
}

}  // namespace velmora::agent::testing
