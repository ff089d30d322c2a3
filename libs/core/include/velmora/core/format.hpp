#pragma once
// Every textual form of a number that Velmora's messages, logs and documents use. Call these;
// never hand-roll a format at a call site.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::core {

// Shortest decimal that reads back as the same value, positional (never an exponent), whole
// values without a decimal point: 2 → "2", 0.5 → "0.5", 1e20 → "100000000000000000000",
// -0.0 → "-0", infinities "inf" / "-inf", not-a-number "NaN".
std::string fmt_shortest(double v);
std::string fmt_shortest(float v);

// The JSON decoder's description form: as fmt_shortest, but a finite whole value keeps ".0"
// (2 → "2.0"). Used in "floating point `2.0`".
std::string fmt_with_point(double v);

// Debug form of a float: shortest, always with ".0" on whole values, exponent form below 1e-4
// and from 1e16 ("1e16", "1.5e-7").
std::string fmt_debug(double v);
std::string fmt_debug(float v);

// Fixed notation with exactly `decimals` digits after the point ("{:.3}"); `plus_sign` adds "+"
// to non-negative values ("{:+.4}"). Rounds the exact binary value, ties to even.
std::string fmt_fixed(double v, int decimals, bool plus_sign = false);

// A whole number with at least `width` digits, zeros in front ("{:02}"): 5 → "05", 123 → "123";
// a negative value keeps its sign before the zeros (-5 → "-05").
std::string fmt_zero_padded(std::int64_t v, int width);

// JSON number spellings of the document writers (shortest round trip, whole values "1.0",
// exponent form outside the positional range: "1e20", "1.5e-7"). The f32 form spells the
// single-precision value itself, not its widening. Non-finite values have no JSON form; callers
// write null for them.
std::string fmt_json(double v);
std::string fmt_json(float v);

// The same spellings written into `out`, which has room for kJsonNumberMax bytes; returns the
// end of what was written. With `exponent_sign`, a non-negative exponent keeps its sign
// ("1e+20"). Non-finite values are written as null.
inline constexpr std::size_t kJsonNumberMax = 32;
char* fmt_json_to(char* out, double v, bool exponent_sign = false) noexcept;
char* fmt_json_to(char* out, float v, bool exponent_sign = false) noexcept;

// Debug forms embedded in messages: "Some(0.5)", "None", "MediaId(3)".
template <class T>
std::string fmt_option_debug(const std::optional<T>& v);
std::string fmt_newtype_debug(std::string_view type_name, std::uint64_t value);

// A message template filled in: each "{}" of `pattern` is replaced by the next argument, in
// order; a "{}" past the last argument stays as it is. Message tables are written as whole
// sentences with "{}" placeholders and filled here, never glued from fragments.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args);

// A size for the storage page and cache messages: "1023 B" below 1024, else one decimal in the
// largest binary unit that keeps the value under 1024 (KiB to EiB), ".0" dropped: 1536 →
// "1.5 KiB", 10485760 → "10 MiB". The unit is chosen before rounding, so 1048575 is "1024 KiB".
std::string format_byte_size(std::uint64_t bytes);

// "m:ss" of a whole number of seconds (truncating division; the seconds zero-padded to two
// digits): 4 → "0:04", 65 → "1:05", 600 → "10:00". Callers round first.
std::string format_minutes_seconds(std::int64_t seconds);

// "1 entry" / "N entries" for memory caches, "1 file" / "N files" (counting `files`) for disk ones.
std::string format_entry_count(bool on_disk, std::uint64_t entries, std::uint64_t files);

// A text in double quotes with the debug escapes messages use: \" \\ \n \r \t \0, other
// control characters and DEL as "\u{1b}"; everything else, UTF-8 included, as it stands.
std::string debug_quoted(std::string_view text);

template <class T>
std::string fmt_option_debug(const std::optional<T>& v) {
  if (!v) return "None";
  if constexpr (std::is_floating_point_v<T>) {
    return "Some(" + fmt_debug(*v) + ")";
  } else if constexpr (std::is_integral_v<T>) {
    return "Some(" + std::to_string(*v) + ")";
  } else {
    return "Some(" + std::string(*v) + ")";
  }
}

}  // namespace velmora::core
