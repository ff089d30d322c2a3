#pragma once
// Small enumerations shared by several records and by ModelError's messages.

#include <cstdint>
#include <string_view>

namespace velmora::models {

// What a track holds (see timeline_track_accepts for which clips go where).
enum class TrackKind : std::uint8_t { Video, Audio, Text, Sticker, Effect, Filter, Adjustment };
inline constexpr std::uint8_t kTrackKindCount = 7;
// "Video", "Audio", "Text", "Sticker", "Effect", "Filter", "Adjustment" (also the JSON names).
std::string_view track_kind_name(TrackKind kind) noexcept;

// Which media a template fill slot accepts. JSON names: "any", "video_only", "image_only",
// "audio_only"; in messages: "Any", "VideoOnly", "ImageOnly", "AudioOnly".
enum class SlotMedia : std::uint8_t { Any, VideoOnly, ImageOnly, AudioOnly };
std::string_view slot_media_json_name(SlotMedia m) noexcept;
std::string_view slot_media_display_name(SlotMedia m) noexcept;

// The kind of a media item picked for a template slot: "Video", "Audio", "Image".
enum class MediaKind : std::uint8_t { Video, Audio, Image };
std::string_view media_kind_name(MediaKind k) noexcept;

}  // namespace velmora::models
