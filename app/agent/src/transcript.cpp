// The transcript's trips between the agent thread and the UI thread.

#include "velmora/agent/transcript.hpp"

#include <set>

#include "fmt.hpp"
#include "texts.hpp"
#include "text_util.hpp"
#include "ui_link.hpp"
#include "velmora/core/display_text.hpp"
#include "velmora/core/log.hpp"
#include "velmora/core/utf8.hpp"
#include "velmora/media/image.hpp"
#include "velmora/render/png.hpp"

namespace velmora::agent {

using core::fill;

namespace {


}  // namespace

void transcript_snapshot_and_save(const AssistantUi& ui, const std::optional<std::filesystem::path>& project,
                                  const std::optional<std::string>& chat_id,
                                  const std::vector<ai::ChatMessage>& history) {
  if (!project || !chat_id) return;
  auto asked = detail::ask<std::vector<TranscriptEntry>>(
      ui,
      [](AssistantView* view) { return view != nullptr ? view->transcript_snapshot() : std::vector<TranscriptEntry>{}; },
      kTranscriptSnapshotWait);
  if (!asked.value) {
    const std::string error = asked.error == detail::AskError::Post
                                  ? fill(texts::kSnapshotSchedule, {asked.post_error})
                                  : fill(texts::kSnapshotTimeout, {asked.error == detail::AskError::Timeout
                                                                ? "timed out waiting on channel"
                                                                : "channel disconnected"});
    core::log_warn(detail::kLogTarget, "agent session transcript was not captured", {{"error", error}});
    return;
  }
  AgentSession session{history, std::move(*asked.value)};
  if (session.history.empty() && session.transcript.empty()) return;
  if (auto saved = save_agent_session(*project, *chat_id, session); !saved) {
    core::log_warn(detail::kLogTarget, "agent chat was not saved",
                   {{"error", saved.error()}, {"project", detail::show(*project)}, {"chat_id", *chat_id}});
  }
}

ChatListRows chat_list_rows(std::vector<AgentChatSummary> chats, const std::optional<std::string>& current_id) {
  if (current_id) {
    bool listed = false;
    for (const auto& c : chats) listed = listed || c.id == *current_id;
    if (!listed) chats.insert(chats.begin(), AgentChatSummary{*current_id, std::string(texts::kNewChat), 0});
  }
  ChatListRows rows;
  std::set<std::string> taken;
  for (const auto& c : chats) {
    std::string label = c.title;
    for (std::uint64_t n = 2; taken.count(label) != 0; ++n) label = c.title + " \xC2\xB7 " + std::to_string(n);
    taken.insert(label);
    if (current_id && c.id == *current_id) rows.current_label = label;
    rows.labels.push_back(std::move(label));
    rows.ids.push_back(c.id);
  }
  return rows;
}

void transcript_publish_chat_list(const AssistantUi& ui, const std::optional<std::filesystem::path>& project,
                                  const std::optional<std::string>& current_id) {
  std::vector<AgentChatSummary> chats;
  if (project) {
    auto listed = list_agent_chats(*project);
    if (listed) {
      chats = std::move(*listed);
    } else {
      core::log_warn(detail::kLogTarget, "agent chats could not be listed",
                     {{"error", listed.error()}, {"project", detail::show(*project)}});
    }
  }
  detail::effect(ui, [rows = chat_list_rows(std::move(chats), current_id)](AssistantView& view) {
    view.show_chat_list(rows.labels, rows.ids, rows.current_label);
  });
}

void transcript_restore(const AssistantUi& ui, std::vector<TranscriptEntry> entries,
                        const std::optional<std::string>& error) {
  if (error) {
    core::log_warn(detail::kLogTarget, "agent session could not be restored", {{"error", *error}});
    entries.push_back({"error", std::string(texts::kRestoreFailedRow)});
  }
  detail::effect(ui, [entries = std::move(entries)](AssistantView& view) { view.replace_transcript(entries); });
}

std::string transcript_image_caption(const std::string& caption) {
  const std::string cleaned = core::clean_display_text(caption, kImageCaptionChars);
  const std::string out(detail::trim_white_space(cleaned));
  return out.empty() ? std::string(texts::kImageDefaultCaption) : out;
}

core::Result<core::RgbaImage, std::string> transcript_image_decode(const ai::ImageAttachment& image) {
  const std::span<const std::uint8_t> bytes =
      image.data ? std::span<const std::uint8_t>(*image.data) : std::span<const std::uint8_t>();
  core::RgbaImage decoded;
  if (image.media_type == "image/png") {
    auto png = render::decode_png_to_rgba(bytes);
    if (!png) return core::err(png.error().display());
    decoded = std::move(*png);
  } else if (image.media_type == "image/jpeg") {
    auto jpeg = media::decode_embedded_image(bytes);
    if (!jpeg) return core::err(jpeg.error().display());
    decoded = std::move(*jpeg);
  } else {
    return core::err(fill(texts::kUnsupportedImage, {image.media_type}));
  }
  if (decoded.width < 1 || decoded.height < 1 || decoded.width > kTranscriptImageMaxSide ||
      decoded.height > kTranscriptImageMaxSide) {
    return core::err(fill(texts::kImageBound, {detail::num(decoded.width), detail::num(decoded.height)}));
  }
  if (decoded.pixels.size() != std::size_t{decoded.width} * decoded.height * 4) {
    return core::err(std::string(texts::kImageMalformed));
  }
  return decoded;
}

void transcript_post_image(const AssistantUi& ui, const ai::ImageAttachment& image) {
  std::string caption = transcript_image_caption(image.label);
  auto decoded = transcript_image_decode(image);
  if (!decoded) {
    detail::effect(ui, [row = fill(texts::kImageRowFailed, {caption, decoded.error()})](AssistantView& view) {
      view.append_row("status", row);
    });
    return;
  }
  const double aspect = static_cast<double>(decoded->width) / static_cast<double>(decoded->height);
  detail::effect(ui, [image = std::move(*decoded), caption = std::move(caption), aspect](AssistantView& view) {
    view.append_image_row(image, caption, aspect);
  });
}

}  // namespace velmora::agent
