#include "velmora/bridge/rules/transcript_text.hpp"

#include <array>

#include "velmora/core/display_text.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::bridge::rules {

namespace {

struct KindRule {
  std::string_view kind;
  TranscriptTextRule rule;
};

// Long enough for any reply a model streams into one row; a runaway stream stops growing there.
constexpr std::size_t kMessageChars = 20000;
// An error row may quote a provider's answer.
constexpr std::size_t kErrorChars = 2000;

constexpr std::array<KindRule, 4> kMultiline{{
    {"user", {true, kMessageChars}},
    {"assistant", {true, kMessageChars}},
    {"reasoning", {true, kMessageChars}},
    {"error", {true, kErrorChars}},
}};

std::size_t characters(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) (void)core::utf8_next(text, i);
  return count;
}

}  // namespace

TranscriptTextRule transcript_text_rule(std::string_view kind) noexcept {
  for (const KindRule& k : kMultiline) {
    if (k.kind == kind) return k.rule;
  }
  return {false, core::kDisplayTextLimit};
}

std::string transcript_row_text(std::string_view kind, std::string_view text) {
  const TranscriptTextRule rule = transcript_text_rule(kind);
  return rule.keeps_line_breaks ? core::clean_display_lines(text, rule.limit)
                                : core::clean_display_text(text, rule.limit);
}

std::string transcript_streamed_text(std::string_view kind, std::string_view shown, std::string_view delta) {
  const TranscriptTextRule rule = transcript_text_rule(kind);
  std::string out(shown);
  out += transcript_row_text(kind, delta);
  // Bytes bound characters from above: only a text that may be too long is counted.
  if (out.size() <= rule.limit || characters(out) <= rule.limit) return out;
  return core::truncate_for_display(out, rule.limit);
}

std::string chat_label_text(std::string_view label) { return core::clean_display_text(label); }

}  // namespace velmora::bridge::rules
