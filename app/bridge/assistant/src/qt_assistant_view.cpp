#include "velmora/assistant_link/qt_assistant_view.hpp"

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstring>

#include "velmora/bridge/rules/approval_card.hpp"
#include "velmora/bridge/rules/list_steps.hpp"
#include "velmora/bridge/rules/transcript_text.hpp"

namespace velmora::assistant_link {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

bridge::TranscriptRow text_row(const std::string& kind, const std::string& text) {
  bridge::TranscriptRow row;
  row.kind = qs(kind);
  row.text = qs(bridge::rules::transcript_row_text(kind, text));
  return row;
}

// A deep copy: the row outlives the agent's buffer.
QImage to_qimage(const core::RgbaImage& image) {
  if (image.width == 0 || image.height == 0 ||
      image.pixels.size() < std::size_t{image.width} * image.height * 4) {
    return {};
  }
  QImage out(static_cast<int>(image.width), static_cast<int>(image.height), QImage::Format_RGBA8888);
  const std::size_t row_bytes = std::size_t{image.width} * 4;
  for (std::uint32_t y = 0; y < image.height; ++y) {
    std::memcpy(out.scanLine(static_cast<int>(y)), image.pixels.data() + y * row_bytes, row_bytes);
  }
  return out;
}

}  // namespace

void QtAssistantView::show_provider_status(bool configured, const std::string& settings_path) {
  bridge::AssistantState& a = globals_.assistant_state();
  a.set_provider_configured(configured);
  a.set_settings_path(qs(settings_path));
}

void QtAssistantView::run_started() {
  bridge::AssistantState& a = globals_.assistant_state();
  a.set_assistant_busy(true);
  a.set_plan_pending(false);
  a.set_undo_available(false);
}

void QtAssistantView::run_finished() { globals_.assistant_state().set_assistant_busy(false); }

void QtAssistantView::hide_plan_review() { globals_.assistant_state().set_plan_pending(false); }

void QtAssistantView::show_plan_review(const std::vector<std::string>& rows, bool visible) {
  bridge::AssistantState& a = globals_.assistant_state();
  if (visible) {
    QStringList shown;
    for (const std::string& r : rows) shown.append(qs(bridge::rules::transcript_row_text("action", r)));
    a.set_planned_edit_rows(shown);
  }
  a.set_plan_pending(visible);
}

void QtAssistantView::set_rules_truncated(bool truncated) { globals_.assistant_state().set_rules_truncated(truncated); }

void QtAssistantView::show_applied_indicator() { globals_.assistant_state().set_undo_available(true); }

void QtAssistantView::append_row(const std::string& kind, const std::string& text) {
  globals_.assistant_state().transcript_rows()->append(text_row(kind, text));
}

void QtAssistantView::append_streamed_text(const std::string& role, const std::string& delta) {
  auto* rows = globals_.assistant_state().transcript_rows();
  const int last = rows->count() - 1;
  const QString kind = qs(role);
  if (last >= 0 && rows->at(last).kind == kind) {
    bridge::TranscriptRow row = rows->at(last);
    row.text = qs(bridge::rules::transcript_streamed_text(role, row.text.toStdString(), delta));
    rows->set(last, std::move(row));
  } else {
    rows->append(text_row(role, delta));
  }
}

void QtAssistantView::append_image_row(const core::RgbaImage& image, const std::string& caption, double aspect) {
  bridge::TranscriptRow row = text_row("image", caption);
  row.image = to_qimage(image);
  row.image_aspect = aspect;
  globals_.assistant_state().transcript_rows()->append(std::move(row));
}

void QtAssistantView::replace_transcript(const std::vector<agent::TranscriptEntry>& entries) {
  QList<bridge::TranscriptRow> rows;
  rows.reserve(static_cast<qsizetype>(entries.size()));
  for (const agent::TranscriptEntry& e : entries) {
    const bridge::rules::TranscriptEntry restored = bridge::rules::restored_transcript_entry({e.kind, e.text});
    rows.append(text_row(restored.kind, restored.text));
  }
  globals_.assistant_state().transcript_rows()->replace(std::move(rows));
}

std::vector<agent::TranscriptEntry> QtAssistantView::transcript_snapshot() {
  std::vector<agent::TranscriptEntry> out;
  for (const bridge::TranscriptRow& row : globals_.assistant_state().transcript_rows()->rows()) {
    out.push_back({row.kind.toStdString(), row.text.toStdString()});
  }
  return out;
}

void QtAssistantView::show_chat_list(const std::vector<std::string>& labels, const std::vector<std::string>& ids,
                                     const std::optional<std::string>& current_label) {
  QStringList shown;
  for (const std::string& l : labels) shown.append(qs(bridge::rules::chat_label_text(l)));
  QStringList id_rows;
  for (const std::string& id : ids) id_rows.append(qs(id));
  bridge::AssistantState& a = globals_.assistant_state();
  a.set_chat_history_labels(shown);
  a.set_chat_history_ids(id_rows);
  a.set_current_chat_label(current_label ? qs(bridge::rules::chat_label_text(*current_label)) : QString());
}

void QtAssistantView::show_approval(const std::string& title, const std::string& detail) {
  bridge::AssistantState& a = globals_.assistant_state();
  a.set_tool_approval_title(qs(bridge::rules::approval_title_text(title)));
  a.set_tool_approval_detail(qs(bridge::rules::approval_detail_text(detail)));
  a.set_tool_approval_pending(true);
}

void QtAssistantView::hide_approval() {
  bridge::AssistantState& a = globals_.assistant_state();
  a.set_tool_approval_pending(false);
  a.set_tool_approval_title(QString());
  a.set_tool_approval_detail(QString());
}

void QtAssistantView::raise_assistant_panel() { globals_.app_shell_state().set_assistant_visible(true); }

}  // namespace velmora::assistant_link
