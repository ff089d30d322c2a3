// Row conversions for the UI's lists.

#include "velmora/agent/view_rows.hpp"

#include <limits>

#include <gtest/gtest.h>


namespace velmora::agent {
namespace {

TEST(ViewRows, StreamedTextGrowsOneRowPerRole) {
  std::vector<TranscriptEntry> t;
  transcript_append_streamed_text(t, "assistant", "Hel");
  transcript_append_streamed_text(t, "assistant", "lo");
  transcript_append_streamed_text(t, "reasoning", "hm");
  EXPECT_EQ(t, (std::vector<TranscriptEntry>{{"assistant", "Hello"}, {"reasoning", "hm"}}));
  t = {{"user", "q"}};
  transcript_append_streamed_text(t, "assistant", "a");
  EXPECT_EQ(t.size(), 2u);
}

TEST(ViewRows, StockPresetAndSlotRows) {
  const auto item = [](std::optional<double> seconds, std::uint32_t w, std::uint32_t h) {
    cloud::StockItem i;
    i.id = "AbC";
    i.provider = cloud::StockProvider::Pexels;
    i.duration_seconds = seconds;
    i.width = w;
    i.height = h;
    i.author = "by x";
    return i;
  };
  EXPECT_EQ(stock_item_row(item(59.5, 0, 0)), (StockRow{"pexels:abc", "1:00", "by x"}));
  EXPECT_EQ(stock_item_row(item(61.0, 0, 0)).detail, "1:01");
  EXPECT_EQ(stock_item_row(item(std::nullopt, 1920, 1080)).detail, "1920\xC3\x97" "1080");
  EXPECT_EQ(stock_item_row(item(std::nullopt, 0, 1080)).detail, "");
  // A server's non-finite duration is no duration (it used to reach an undefined conversion).
  EXPECT_EQ(stock_item_row(item(std::numeric_limits<double>::infinity(), 640, 360)).detail, "640\xC3\x97" "360");
  EXPECT_EQ(stock_item_row(item(std::numeric_limits<double>::quiet_NaN(), 0, 0)).detail, "");
  TextPreset preset;
  preset.id = "p";
  preset.name = "Bold";
  EXPECT_EQ(text_preset_row(preset).preview, "Bold");
  EXPECT_FALSE(text_preset_row(preset).animated);
  preset.animation_combo = "";
  EXPECT_TRUE(text_preset_row(preset).animated);
  EXPECT_FALSE(text_preset_animation_slot("combo", preset.animation_combo).has_value());
  EXPECT_EQ(text_preset_animation_slot("in", std::string("fade")), (std::pair<std::string, std::string>{"in", "fade"}));
}

TEST(ViewRows, TransitionRows) {
  models::Timeline t = models::timeline_new(30, 1);
  models::Track track;
  track.id = models::TrackId(1);
  models::Clip clip;
  clip.id = models::ClipId(5);
  clip.timeline = core::TimeRange(core::RationalTime(10, {30, 1}), core::RationalTime(20, {30, 1}));
  track.clips[clip.id] = clip;
  t.tracks[track.id] = track;
  t.clip_index[clip.id] = track.id;
  auto row = transition_row(t, models::Transition{models::ClipId(5), models::ClipId(6), "no-such-transition", 8});
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(*row, (TransitionRow{"no-such-transition", "5", "no-such-transition", 30, 8}));
  EXPECT_FALSE(transition_row(t, models::Transition{models::ClipId(9), models::ClipId(6), "x", 8}).has_value());
}

}  // namespace
}  // namespace velmora::agent
