#include "velmora/bridge/rules/transcript_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace velmora::bridge::rules {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";
const std::string kDots = "\xE2\x80\xA6";
const std::string kRlo = "\xE2\x80\xAE";  // right-to-left override

TEST(TranscriptText, EachKindCleansAndCutsByItsRule) {
  struct Case {
    const char* kind;
    std::string in;
    std::string want;
  };
  for (const Case& c : {
           Case{"assistant", "Line one\nLine two" + kRlo + "\x07", "Line one\nLine two" + kFffd + kFffd},
           Case{"reasoning", "step\r\nstep", "step\nstep"},
           Case{"user", "cut\tit\n", "cut\tit\n"},
           Case{"error", "Provider said:\n{\"error\": 1}", "Provider said:\n{\"error\": 1}"},
           Case{"status", "two\nlines", "two" + kFffd + "lines"},
           Case{"action", "add_clip: " + kRlo + "exe", "add_clip: " + kFffd + "exe"},
           Case{"applied", "Applied 1 edit as one undo step.", "Applied 1 edit as one undo step."},
           Case{"image", "map\n", "map" + kFffd},
           Case{"User", "a\nb", "a" + kFffd + "b"},  // not a known kind: one-line rules
       }) {
    EXPECT_EQ(transcript_row_text(c.kind, c.in), c.want) << c.kind;
  }
  // The limits: 160 for one-line kinds, 2000 for errors, 20000 for messages.
  EXPECT_EQ(transcript_row_text("status", std::string(160, 's')), std::string(160, 's'));
  EXPECT_EQ(transcript_row_text("status", std::string(161, 's')), std::string(160, 's') + kDots);
  EXPECT_EQ(transcript_row_text("error", std::string(2001, 'e')), std::string(2000, 'e') + kDots);
  EXPECT_EQ(transcript_row_text("assistant", std::string(20000, 'a')), std::string(20000, 'a'));
  EXPECT_EQ(transcript_row_text("assistant", std::string(20001, 'a')), std::string(20000, 'a') + kDots);
}

TEST(TranscriptText, StreamedDeltasAreCleanedAndTheRowStopsAtItsLimit) {
  EXPECT_EQ(transcript_streamed_text("assistant", "Hello", ", world\n"), "Hello, world\n");
  EXPECT_EQ(transcript_streamed_text("assistant", "a", kRlo + "b"), "a" + kFffd + "b");
  // Growing past the limit cuts the row once; later deltas leave it unchanged.
  std::string row(19998, 'x');
  row = transcript_streamed_text("assistant", row, "\xC3\xA9\xC3\xA9\xC3\xA9");  // three characters, six bytes
  EXPECT_EQ(row, std::string(19998, 'x') + "\xC3\xA9\xC3\xA9" + kDots);
  EXPECT_EQ(transcript_streamed_text("assistant", row, "more"), row);
  // Many bytes but few characters is not cut.
  std::string wide;
  for (int i = 0; i < 12000; ++i) wide += "\xC3\xA9";
  EXPECT_EQ(transcript_streamed_text("reasoning", wide, "!"), wide + "!");
}

TEST(TranscriptText, ChatLabelsAreOneLine) {
  EXPECT_EQ(chat_label_text("Trim\nthe intro" + kRlo), "Trim" + kFffd + "the intro" + kFffd);
  EXPECT_EQ(chat_label_text(std::string(170, 'c')), std::string(160, 'c') + kDots);
}

}  // namespace
}  // namespace velmora::bridge::rules
