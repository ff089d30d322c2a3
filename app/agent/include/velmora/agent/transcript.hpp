#pragma once
// Moving transcripts across the border between the agent thread (history, chat files) and the
// UI thread (the transcript rows): capture and save, the chat picker's rows, restoring a chat,
// and image rows from the agent loop's image events. Called on the agent thread; the UI work is
// posted.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "velmora/agent/assistant_view.hpp"
#include "velmora/agent/chat_store.hpp"
#include "velmora/ai/agent/conversation.hpp"

namespace velmora::agent {

inline constexpr std::chrono::milliseconds kTranscriptSnapshotWait{2000};
inline constexpr std::size_t kImageCaptionChars = 160;
inline constexpr std::uint32_t kTranscriptImageMaxSide = 2048;

// Captures the UI transcript (waiting at most 2 s) and saves the chat. Without a project or a
// chat id, or when nothing was captured, nothing is written; an empty chat writes no file.
void transcript_snapshot_and_save(const AssistantUi& ui, const std::optional<std::filesystem::path>& project,
                                  const std::optional<std::string>& chat_id,
                                  const std::vector<ai::ChatMessage>& history);

// The chat picker's rows: labels made unique in list order, with a current chat that has no
// file yet listed first as "New chat".
struct ChatListRows {
  std::vector<std::string> labels;
  std::vector<std::string> ids;
  std::optional<std::string> current_label;
};
ChatListRows chat_list_rows(std::vector<AgentChatSummary> chats, const std::optional<std::string>& current_id);
void transcript_publish_chat_list(const AssistantUi& ui, const std::optional<std::filesystem::path>& project,
                                  const std::optional<std::string>& current_id);

// Replaces the UI transcript; an error adds the row "The previous agent conversation could not
// be restored.".
void transcript_restore(const AssistantUi& ui, std::vector<TranscriptEntry> entries,
                        const std::optional<std::string>& error);

// The caption shown under an image: at most 160 characters, control characters replaced,
// trimmed, "Agent image" when empty.
std::string transcript_image_caption(const std::string& caption);
// An image row, or a status row when the image cannot be shown.
void transcript_post_image(const AssistantUi& ui, const ai::ImageAttachment& image);
// The decoded picture of an image event, or the text why it cannot be shown.
core::Result<core::RgbaImage, std::string> transcript_image_decode(const ai::ImageAttachment& image);

}  // namespace velmora::agent
