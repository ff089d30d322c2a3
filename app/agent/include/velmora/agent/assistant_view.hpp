#pragma once
// The assistant panel as the agent thread sees it. The bridge implements AssistantView over its
// QObject globals; the agent thread never calls it directly but posts closures through core's
// UiPoster, and each closure finds the view through a weak reference, on the UI thread it was
// created on, or does nothing. Every method runs on the UI thread.

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "velmora/agent/chat_store.hpp"
#include "velmora/core/image.hpp"
#include "velmora/core/ui_poster.hpp"

namespace velmora::agent {

class AssistantView {
 public:
  virtual ~AssistantView() = default;

  // Whether a provider is configured, and the settings file path for the composer's hint.
  virtual void show_provider_status(bool configured, const std::string& settings_path) = 0;
  // Busy on, plan review hidden, applied indicator off.
  virtual void run_started() = 0;
  virtual void run_finished() = 0;
  virtual void hide_plan_review() = 0;
  // The pending plan's summaries as rows; the card is visible when `visible`.
  virtual void show_plan_review(const std::vector<std::string>& rows, bool visible) = 0;
  virtual void set_rules_truncated(bool truncated) = 0;
  virtual void show_applied_indicator() = 0;

  // The transcript.
  virtual void append_row(const std::string& kind, const std::string& text) = 0;
  // Extends the last row when its kind is `role` ("assistant" or "reasoning"), else appends.
  virtual void append_streamed_text(const std::string& role, const std::string& delta) = 0;
  virtual void append_image_row(const core::RgbaImage& image, const std::string& caption, double aspect) = 0;
  virtual void replace_transcript(const std::vector<TranscriptEntry>& entries) = 0;
  virtual std::vector<TranscriptEntry> transcript_snapshot() = 0;
  // The chat picker: labels and ids in list order, and the current chat's label.
  virtual void show_chat_list(const std::vector<std::string>& labels, const std::vector<std::string>& ids,
                              const std::optional<std::string>& current_label) = 0;

  // The approval card: title, detail and open flag.
  virtual void show_approval(const std::string& title, const std::string& detail) = 0;
  virtual void hide_approval() = 0;
  // Makes the assistant panel visible (an approval must never wait behind a hidden panel).
  virtual void raise_assistant_panel() = 0;
};

// How the agent thread reaches the view: the poster, a weak reference and the UI thread.
struct AssistantUi {
  std::shared_ptr<core::UiPoster> poster;
  std::weak_ptr<AssistantView> view;
  std::thread::id ui_thread;
};

}  // namespace velmora::agent
