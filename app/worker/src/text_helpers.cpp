#include "velmora/worker/text_helpers.hpp"

#include <cmath>

#include "velmora/cloud/client.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::worker {

namespace {

constexpr double kWholeTolerance = 0.005;

bool is_whole(double x) { return std::fabs(x - std::round(x)) <= kWholeTolerance; }

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool file_checksum_matches(const std::filesystem::path& path, std::string_view expected_sha256) {
  if (expected_sha256.empty()) return true;
  auto digest = cloud::sha256_file_hex(path);
  if (!digest) return false;
  const std::string& actual = digest.value();
  if (actual.size() != expected_sha256.size()) return false;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (ascii_lower(actual[i]) != ascii_lower(expected_sha256[i])) return false;
  }
  return true;
}

models::Generator text_generator_from_preset(const TextPresetStyle& preset) {
  models::Generator::Text text;
  text.content = preset.sample_text.empty() ? std::string("Title") : preset.sample_text;
  text.style.font = preset.font_family;
  text.style.size = preset.font_size;
  text.style.fill = preset.fill;
  text.style.letter_spacing = 0.0f;
  text.style.line_spacing = 1.2f;
  text.style.align_h = models::TextAlignH::Center;
  text.style.align_v = models::TextAlignV::Middle;
  text.style.case_ = models::TextCase::Normal;
  text.style.wrap = true;
  return models::Generator(std::move(text));
}

std::string timeline_map_seconds_label(double x) {
  const bool whole = is_whole(x);
  if (x < 60.0) {
    return (whole ? std::to_string(std::llround(x)) : core::fmt_fixed(x, 1)) + "s";
  }
  const double m = std::floor(x / 60.0);
  const double s = x - 60.0 * m;
  const std::string minutes = std::to_string(static_cast<long long>(m));
  if (whole) {
    const long long secs = std::llround(s);
    return minutes + ":" + (secs < 10 ? "0" : "") + std::to_string(secs);
  }
  std::string secs = core::fmt_fixed(s, 1);
  while (secs.size() < 4) secs.insert(secs.begin(), '0');
  return minutes + ":" + secs;
}

std::string_view escape_timeline_map_text(std::string& out, std::string_view text, std::size_t budget) {
  std::size_t used = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t c = 0;
    const std::size_t len = core::utf8_decode(text, pos, c);
    std::string_view written;
    std::string replacement;
    std::size_t cost = 1;
    if (c == U'\t' || c == U'\n' || c == U'\r') {
      written = c == U'\t' ? "\\t" : (c == U'\n' ? "\\n" : "\\r");
      cost = 2;
    } else if (len == 0) {
      written = "\xEF\xBF\xBD";  // an invalid byte shows as U+FFFD
    } else if (c < 32 || (c >= 127 && c <= 159)) {
      written = "?";
    } else {
      written = text.substr(pos, len);
    }
    if (used + cost > budget) break;
    out.append(written);
    used += cost;
    pos += len == 0 ? 1 : len;
  }
  return text.substr(pos);
}

}  // namespace velmora::worker
