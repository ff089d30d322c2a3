#pragma once
// The records the agent host reads from JSON: the senses' arguments (from the model), a saved
// chat (from its file), the text-preset pack (from the catalogue) and a draft's meta.json. Each
// decoder takes the value or text and returns the record or the reader's message; nothing is
// partly filled in.
//
// Sense arguments: object form (unknown members refused, listing the record's fields) or array
// form (fields by position). A saved chat and the others: object form, unknown members skipped,
// a repeated key refused. Texts hold exactly one JSON value nested at most 128 levels deep.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/core/json.hpp"
#include "velmora/core/result.hpp"

namespace velmora::agent {

template <class T>
using Decoded = core::Result<T, std::string>;

// ---- sense arguments ----
struct TimelineMapArguments {
  std::optional<double> start_seconds;
  std::optional<double> end_seconds;
  std::optional<double> playhead_seconds;
  std::optional<std::uint32_t> width;
};
struct PoolSheetArguments {
  std::optional<std::uint32_t> page;
  std::optional<std::uint32_t> max_width;
};
struct AssetFrameArguments {
  std::uint64_t media_id = 0;
  std::optional<double> seconds;
  std::optional<std::uint32_t> max_width;
  std::optional<std::uint32_t> max_height;
};
struct AssetStripArguments {
  std::uint64_t media_id = 0;
  double start_seconds = 0.0;
  double end_seconds = 0.0;
  std::optional<std::uint32_t> count;
  std::optional<std::uint32_t> max_width;
  std::optional<std::uint32_t> max_height;
};
struct PreviewFrameArguments {
  std::optional<double> seconds;
  std::optional<std::uint32_t> max_width;
  std::optional<std::uint32_t> max_height;
};

Decoded<TimelineMapArguments> decode_timeline_map_arguments(core::Json value);
Decoded<PoolSheetArguments> decode_pool_sheet_arguments(core::Json value);
Decoded<AssetFrameArguments> decode_asset_frame_arguments(core::Json value);
Decoded<AssetStripArguments> decode_asset_strip_arguments(core::Json value);
Decoded<PreviewFrameArguments> decode_preview_frame_arguments(core::Json value);

// ---- saved chat ----
struct PersistedToolCall {
  std::string id;
  std::string name;
  core::Json arguments;
  friend bool operator==(const PersistedToolCall&, const PersistedToolCall&) = default;
};
struct PersistedMessage {
  enum class Kind : std::uint8_t { System, User, Assistant, ToolResult };
  Kind kind = Kind::User;
  std::string content;
  std::string call_id;                       // ToolResult
  std::vector<PersistedToolCall> tool_calls;  // Assistant
  friend bool operator==(const PersistedMessage&, const PersistedMessage&) = default;
};
struct PersistedTranscriptEntry {
  std::string kind;
  std::string text;
  friend bool operator==(const PersistedTranscriptEntry&, const PersistedTranscriptEntry&) = default;
};
struct PersistedSession {
  std::uint32_t version = 1;
  std::vector<PersistedMessage> history;
  std::vector<PersistedTranscriptEntry> transcript;
};

// The text parsed once; `version` alone is decoded from it (the rest must be well-formed).
Decoded<std::uint32_t> decode_persisted_session_version(std::string_view text);
Decoded<PersistedSession> decode_persisted_session(std::string_view text);
Decoded<PersistedMessage> decode_persisted_message(core::Json value);
// Pretty JSON, keys in declaration order ("kind" first in a message), no final line break.
std::string encode_persisted_session(const PersistedSession& session);

// ---- text-preset pack ----
struct TextPreset {
  std::string id;
  std::string name;
  std::string category;
  std::string font_family;
  float font_size = 0.0f;
  std::array<std::uint8_t, 4> fill{0, 0, 0, 0};
  std::optional<std::string> animation_in;
  std::optional<std::string> animation_out;
  std::optional<std::string> animation_combo;
  std::string sample_text;
  friend bool operator==(const TextPreset&, const TextPreset&) = default;
};
struct TextPresetCatalog {
  std::vector<TextPreset> presets;
};
Decoded<TextPresetCatalog> decode_text_preset_catalog(std::string_view text);

// ---- draft metadata ----
struct DraftMeta {
  std::string name;
};
Decoded<DraftMeta> decode_draft_meta(std::string_view text);
// {"name":"..."} compact, non-ASCII unescaped.
std::string draft_meta_to_json(const DraftMeta& meta);

}  // namespace velmora::agent
