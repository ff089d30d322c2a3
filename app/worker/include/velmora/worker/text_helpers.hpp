#pragma once
// Four small helpers of the editor: a downloaded file's checksum check, the text content of a
// new title from a library text preset, and the two text forms of the assistant's timeline map.

#include <filesystem>
#include <string>
#include <string_view>

#include "velmora/models/generator.hpp"

namespace velmora::worker {

// True when `expected_sha256` is empty (nothing to check, the file is not read) or equals the
// file's SHA-256 in hex, letters compared case-insensitively. False when the file cannot be read.
bool file_checksum_matches(const std::filesystem::path& path, std::string_view expected_sha256);

// What a text preset of the library decides about a new title.
struct TextPresetStyle {
  std::string sample_text;  // empty: "Title"
  std::string font_family;
  float font_size = 90.0f;
  models::Rgba fill{255, 255, 255, 255};
};
// A text generator: the preset's text, font, size and fill; no emphasis, letter spacing 0, line
// spacing 1.2, centred, wrapped, no decorations.
models::Generator text_generator_from_preset(const TextPresetStyle& preset);

// Seconds, compactly: 5 → "5s", 5.3 → "5.3s", 65 → "1:05", 65.5 → "1:05.5" (within 0.005 of a
// whole number counts as whole).
std::string timeline_map_seconds_label(double seconds);
// Appends `text` on one line within `budget` characters: tab, line feed and carriage return as
// "\t" "\n" "\r" (two each), other control characters as "?". Stops at the first character that
// does not fit whole; returns the rest of the text (empty when all of it fitted).
std::string_view escape_timeline_map_text(std::string& out, std::string_view text, std::size_t budget);

}  // namespace velmora::worker
