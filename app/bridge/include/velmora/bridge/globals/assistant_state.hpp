#pragma once
// AssistantState: assistant panel; written by the agent host's updates.

#include <QObject>
#include <QString>
#include <QStringList>

#include "velmora/bridge/property_macros.hpp"
#include "velmora/bridge/rows.hpp"

namespace velmora::bridge {

class UiGlobals;

class AssistantState : public QObject {
  Q_OBJECT
  // label of the open chat (header)
  VELMORA_PROPERTY(QString, current_chat_label)
  // a system-tool approval request waits
  VELMORA_PROPERTY(bool, tool_approval_pending, false)
  // title of the waiting request
  VELMORA_PROPERTY(QString, tool_approval_title)
  // argument summary of the waiting request
  VELMORA_PROPERTY(QString, tool_approval_detail)
  // labels of the saved chats ("Chat history")
  VELMORA_PROPERTY(QStringList, chat_history_labels)
  // chat ids, row by row parallel to the labels
  VELMORA_PROPERTY(QStringList, chat_history_ids)
  // settings file path shown by the provider hint
  VELMORA_PROPERTY(QString, settings_path)
  // an AI provider is configured
  VELMORA_PROPERTY(bool, provider_configured, true)
  // the "Preview before applying" toggle, sent with every prompt
  VELMORA_PROPERTY(bool, preview_before_applying, true)
  // one text per planned edit of the plan under review
  VELMORA_PROPERTY(QStringList, planned_edit_rows)
  // a plan awaits review
  VELMORA_PROPERTY(bool, plan_pending, false)
  // the project rules exceed the size cap (composer warning)
  VELMORA_PROPERTY(bool, rules_truncated, false)
  // a prompt run is in progress
  VELMORA_PROPERTY(bool, assistant_busy, false)
  // the chat transcript
  VELMORA_LIST(velmora::bridge::TranscriptRow, transcript_rows)
  // the last run's edits were applied and may be undone from the transcript
  VELMORA_PROPERTY(bool, undo_available, false)

 public:
  explicit AssistantState(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

 Q_SIGNALS:
  // send the prompt with preview_before_applying to the agent thread
  void submit_prompt(const QString& prompt);
  // raise the cancel flag of the running prompt
  void stop_run();
  // answer the waiting approval with "run"
  void approve_tool();
  // answer the waiting approval with "decline"
  void decline_tool();
  // apply the reviewed plan
  void apply_plan();
  // discard the reviewed plan
  void discard_plan();
  // start a new chat
  void new_chat();
  // restore the chat whose label is in chat_history_labels (unknown label: nothing)
  void open_chat(const QString& label);
  // send ProjectState.project_rules to the agent thread (raised when a project was opened)
  void send_project_rules();
  // store the project rules in the project
  void save_project_rules(const QString& rules);

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
