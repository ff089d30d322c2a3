#pragma once
// The assistant panel as the agent thread sees it (agent::AssistantView), written into
// AssistantState and its transcript list. The agent thread reaches it only through closures
// posted to the UI thread; every method runs there.
//
// Every text that arrives here from the model, a chat file or the agent is cleaned and cut
// before a row or label shows it (rules/transcript_text.hpp): replies keep their line breaks,
// one-line rows and chat labels do not; an approval's arguments keep their layout
// (rules/approval_card.hpp).
//
//   auto view = std::make_shared<QtAssistantView>(globals);
//   agent::AssistantUi ui{std::make_shared<bridge::QtUiPoster>(&globals.assistant_state()), view,
//                         std::this_thread::get_id()};

#include "velmora/agent/assistant_view.hpp"
#include "velmora/assistant_link/approval_panel_guard.hpp"
#include "velmora/bridge/ui_globals.hpp"

namespace velmora::assistant_link {

class QtAssistantView final : public agent::AssistantView {
 public:
  explicit QtAssistantView(bridge::UiGlobals& globals) : globals_(globals), approval_guard_(globals) {}

  void show_provider_status(bool configured, const std::string& settings_path) override;
  void run_started() override;
  void run_finished() override;
  void hide_plan_review() override;
  void show_plan_review(const std::vector<std::string>& rows, bool visible) override;
  void set_rules_truncated(bool truncated) override;
  void show_applied_indicator() override;

  void append_row(const std::string& kind, const std::string& text) override;
  void append_streamed_text(const std::string& role, const std::string& delta) override;
  void append_image_row(const core::RgbaImage& image, const std::string& caption, double aspect) override;
  void replace_transcript(const std::vector<agent::TranscriptEntry>& entries) override;
  std::vector<agent::TranscriptEntry> transcript_snapshot() override;
  void show_chat_list(const std::vector<std::string>& labels, const std::vector<std::string>& ids,
                      const std::optional<std::string>& current_label) override;

  void show_approval(const std::string& title, const std::string& detail) override;
  void hide_approval() override;
  void raise_assistant_panel() override;

 private:
  bridge::UiGlobals& globals_;
  // A waiting approval keeps the panel on screen for as long as this view lives.
  ApprovalPanelGuard approval_guard_;
};

}  // namespace velmora::assistant_link
