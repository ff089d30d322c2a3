#pragma once
// Cleaning text from outside the program (servers, files, the model, the OS) before the UI shows
// it. Lengths count Unicode characters, not bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::core {

inline constexpr std::size_t kDisplayTextLimit = 160;

// The first 160 characters (or `limit`), with "…" appended when the text was longer.
std::string truncate_for_display(std::string_view text);
std::string truncate_for_display(std::string_view text, std::size_t limit);

// Control characters (U+0000–U+001F, U+007F–U+009F) and bidirectional embedding, override and
// isolate characters (U+202A–U+202E, U+2066–U+2069) become U+FFFD, invalid UTF-8 too; then the
// text is cut as truncate_for_display does.
std::string clean_display_text(std::string_view text);
// The same with another length limit (for longer texts such as a confirmation's detail).
std::string clean_display_text(std::string_view text, std::size_t limit);

// Whether `c` is one of the characters clean_display_text replaces.
bool is_unsafe_display_char(char32_t c) noexcept;

// A name the user typed (a project, marker or track name) as it is stored: the characters
// clean_display_text replaces are dropped, invalid UTF-8 too, and white space is trimmed at both
// ends (by characters, so U+3000 goes as well). Empty when nothing is left: callers refuse it.
std::string clean_typed_name(std::string_view typed);

}  // namespace velmora::core
