#include "velmora/core/format.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

namespace velmora::core {
namespace {

// A finite value as its shortest round-trip decimal: value = 0.d1d2...dk × 10^(point), i.e. the
// decimal point stands after `point` digits.
struct Decimal {
  bool negative = false;
  std::string digits;  // no leading zeros; "0" for zero
  int point = 0;
};

template <class F>
Decimal shortest_decimal(F v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
  Decimal d;
  if (!s.empty() && s.front() == '-') {
    d.negative = true;
    s.remove_prefix(1);
  }
  const auto e_pos = s.find('e');
  const std::string_view mantissa = s.substr(0, e_pos);
  const std::string_view exponent = s.substr(e_pos + 1);
  for (char c : mantissa) {
    if (c != '.') d.digits.push_back(c);
  }
  int exp10 = 0;
  std::from_chars(exponent.data() + (exponent.front() == '+' ? 1 : 0), exponent.data() + exponent.size(), exp10);
  if (d.digits == "0") {
    d.point = 1;
  } else {
    d.point = exp10 + 1;
  }
  return d;
}

std::string positional(const Decimal& d) {
  std::string out = d.negative ? "-" : "";
  const int k = static_cast<int>(d.digits.size());
  if (d.point <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-d.point), '0');
    out += d.digits;
  } else if (d.point >= k) {
    out += d.digits;
    out.append(static_cast<std::size_t>(d.point - k), '0');
  } else {
    out.append(d.digits, 0, static_cast<std::size_t>(d.point));
    out += '.';
    out.append(d.digits, static_cast<std::size_t>(d.point), std::string::npos);
  }
  return out;
}

// d1[.d2...]e<exp> with the exponent in plain decimal ("1e16", "1.5e-7").
std::string exponential(const Decimal& d) {
  std::string out = d.negative ? "-" : "";
  out += d.digits[0];
  if (d.digits.size() > 1) {
    out += '.';
    out.append(d.digits, 1, std::string::npos);
  }
  out += 'e';
  out += std::to_string(d.point - 1);
  return out;
}

template <class F>
bool non_finite(F v, std::string& out) {
  if (std::isnan(v)) {
    out = "NaN";
    return true;
  }
  if (std::isinf(v)) {
    out = v < 0 ? "-inf" : "inf";
    return true;
  }
  return false;
}

template <class F>
std::string shortest_impl(F v) {
  std::string out;
  if (non_finite(v, out)) return out;
  return positional(shortest_decimal(v));
}

template <class F>
std::string debug_impl(F v) {
  std::string out;
  if (non_finite(v, out)) return out;
  const Decimal d = shortest_decimal(v);
  const F magnitude = std::fabs(v);
  if (magnitude != F(0) && (magnitude < F(1e-4) || magnitude >= F(1e16))) return exponential(d);
  out = positional(d);
  if (out.find('.') == std::string::npos) out += ".0";
  return out;
}

// The document writers' spelling: positional within a window around the decimal point, else
// exponential; whole values keep ".0". Written straight into a buffer: the writers spell every
// float of a document this way.
template <class F>
char* json_to(char* out, F v, int max_point, int min_point, bool exponent_sign) noexcept {
  if (!std::isfinite(v)) {
    std::memcpy(out, "null", 4);
    return out + 4;
  }
  // The shortest round-trip digits from the scientific form: [-]d[.ddd]e(+|-)xx.
  char sci[64];
  const char* end = std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific).ptr;
  const char* p = sci;
  char* o = out;
  if (*p == '-') {
    *o++ = '-';
    ++p;
  }
  char digits[32];
  int k = 0;
  digits[k++] = *p++;
  if (*p == '.') {
    for (++p; *p != 'e'; ++p) digits[k++] = *p;
  }
  ++p;  // 'e'
  const bool exponent_negative = *p == '-';
  int exp10 = 0;
  for (++p; p < end; ++p) exp10 = exp10 * 10 + (*p - '0');
  if (exponent_negative) exp10 = -exp10;
  const int point = exp10 + 1;  // value = 0.d1d2...dk × 10^point
  const auto copy = [&o](const char* from, int n) {
    std::memcpy(o, from, static_cast<std::size_t>(n));
    o += n;
  };
  const auto zeros = [&o](int n) {
    std::memset(o, '0', static_cast<std::size_t>(n));
    o += n;
  };
  if (point >= k && point <= max_point) {
    copy(digits, k);
    zeros(point - k);
    copy(".0", 2);
  } else if (point > 0 && point <= max_point) {
    copy(digits, point);
    *o++ = '.';
    copy(digits + point, k - point);
  } else if (point > min_point && point <= 0) {
    copy("0.", 2);
    zeros(-point);
    copy(digits, k);
  } else {
    *o++ = digits[0];
    if (k > 1) {
      *o++ = '.';
      copy(digits + 1, k - 1);
    }
    *o++ = 'e';
    const int exponent = point - 1;
    if (exponent >= 0 && exponent_sign) *o++ = '+';
    o = std::to_chars(o, o + 8, exponent).ptr;
  }
  return o;
}

// Fixed notation of a finite value with at most three decimals and a magnitude below 2^43, in
// integers: |v| is m × 2^e exactly, so |v| × 10^decimals is m × 10^decimals × 2^e, which fits 64
// bits and is rounded at the binary point, ties to even. Duration and speed labels of every clip
// take this path on every timeline rebuild. False when the value is outside it.
bool fixed_small(double v, int decimals, bool plus_sign, std::string& out) {
  constexpr std::uint64_t kPowers[] = {1, 10, 100, 1000};
  if (decimals < 0 || decimals > 3 || !(std::fabs(v) < 0x1p43)) return false;
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(v), &exponent);  // |v| = fraction × 2^exponent
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const std::uint64_t scaled = mantissa * kPowers[decimals];  // below 2^63
  const int shift = 53 - exponent;  // |v| × 10^decimals = scaled ÷ 2^shift, and shift is at least 10
  std::uint64_t units = 0;
  if (shift < 64) {
    units = scaled >> shift;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (units & 1) != 0)) ++units;
  }  // else below a half unit: zero
  char buf[32];
  char* at = buf;
  if (std::signbit(v)) {
    *at++ = '-';
  } else if (plus_sign) {
    *at++ = '+';
  }
  at = std::to_chars(at, buf + sizeof buf, units / kPowers[decimals]).ptr;
  if (decimals > 0) {
    *at++ = '.';
    std::uint64_t rest = units % kPowers[decimals];
    for (int i = decimals - 1; i >= 0; --i) {
      at[i] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    }
    at += decimals;
  }
  out.assign(buf, at);
  return true;
}

}  // namespace

std::string fmt_shortest(double v) { return shortest_impl(v); }
std::string fmt_shortest(float v) { return shortest_impl(v); }

std::string fmt_with_point(double v) {
  std::string out = fmt_shortest(v);
  if (std::isfinite(v) && out.find('.') == std::string::npos) out += ".0";
  return out;
}

std::string fmt_debug(double v) { return debug_impl(v); }
std::string fmt_debug(float v) { return debug_impl(v); }

std::string fmt_fixed(double v, int decimals, bool plus_sign) {
  std::string out;
  if (non_finite(v, out)) {
    if (plus_sign && !std::signbit(v) && !std::isnan(v)) out = "+" + out;
    return out;
  }
  if (fixed_small(v, decimals, plus_sign, out)) return out;
  char buf[400];
  // to_chars spells what printf's "%.*f" spells (the exact binary value rounded, ties to even)
  // without parsing a format on every call: labels are made per clip on every timeline rebuild.
  if (decimals >= 0) {
    char* at = buf;
    if (plus_sign && !std::signbit(v)) *at++ = '+';
    const auto res = std::to_chars(at, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    if (res.ec == std::errc()) return std::string(buf, res.ptr);
  }
  // Longer than the buffer (huge values or many decimals), or a negative count: printf sizes it.
  const int n = std::snprintf(buf, sizeof buf, plus_sign ? "%+.*f" : "%.*f", decimals, v);
  if (n < 0) return out;
  if (static_cast<std::size_t>(n) < sizeof buf) return std::string(buf, static_cast<std::size_t>(n));
  out.resize(static_cast<std::size_t>(n) + 1);
  std::snprintf(out.data(), out.size(), plus_sign ? "%+.*f" : "%.*f", decimals, v);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::string fmt_zero_padded(std::int64_t v, int width) {
  // The magnitude as unsigned, so the smallest value keeps its digits.
  const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  std::string digits = std::to_string(magnitude);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return v < 0 ? "-" + digits : digits;
}

char* fmt_json_to(char* out, double v, bool exponent_sign) noexcept { return json_to(out, v, 16, -5, exponent_sign); }
char* fmt_json_to(char* out, float v, bool exponent_sign) noexcept { return json_to(out, v, 13, -6, exponent_sign); }

std::string fmt_json(double v) {
  char buf[kJsonNumberMax];
  return std::string(buf, fmt_json_to(buf, v));
}

std::string fmt_json(float v) {
  char buf[kJsonNumberMax];
  return std::string(buf, fmt_json_to(buf, v));
}

std::string fmt_newtype_debug(std::string_view type_name, std::uint64_t value) {
  return std::string(type_name) + "(" + std::to_string(value) + ")";
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size() + 32);
  auto arg = args.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 1 < pattern.size() && pattern[i + 1] == '}' && arg != args.end()) {
      out.append(*arg++);
      ++i;
    } else {
      out.push_back(pattern[i]);
    }
  }
  return out;
}

std::string debug_quoted(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buf[12];
          std::snprintf(buf, sizeof buf, "\\u{%x}", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
  return out;
}

std::string format_byte_size(std::uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " B";
  static constexpr const char* kUnits[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
  double value = static_cast<double>(bytes) / 1024.0;
  std::size_t unit = 0;
  while (value >= 1024.0 && unit + 1 < std::size(kUnits)) {
    value /= 1024.0;
    ++unit;
  }
  std::string number = fmt_fixed(value, 1);
  if (number.size() > 2 && number.compare(number.size() - 2, 2, ".0") == 0) number.resize(number.size() - 2);
  return number + " " + kUnits[unit];
}

std::string format_minutes_seconds(std::int64_t seconds) {
  const std::int64_t rest = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (rest >= 0 && rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string format_entry_count(bool on_disk, std::uint64_t entries, std::uint64_t files) {
  const std::uint64_t count = on_disk ? files : entries;
  const char* word = on_disk ? (count == 1 ? "file" : "files") : (count == 1 ? "entry" : "entries");
  return std::to_string(count) + " " + word;
}

}  // namespace velmora::core
