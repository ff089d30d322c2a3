#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>

#include "velmora/ai/agent/loop_helpers.hpp"

namespace velmora::ai {
namespace {

ImageAttachment image(std::string label) {
  ImageAttachment img;
  img.media_type = "image/png";
  img.label = std::move(label);
  return img;
}

TEST(LoopHelpers, ImagesBecomeMarkersInListOrder) {
  std::string text = "look";
  std::vector<ImageAttachment> images{image("frame at 1s"), image("")};
  history_images_to_markers(text, images);
  EXPECT_EQ(text, "look\n[image: frame at 1s]\n[image: ]");
  EXPECT_TRUE(images.empty());
  std::vector<ImageAttachment> none;
  history_images_to_markers(text, none);
  EXPECT_EQ(text, "look\n[image: frame at 1s]\n[image: ]");
}

TEST(LoopHelpers, DeltasBecomeEventsInOrder) {
  std::vector<AgentEvent> events;
  const AgentEventSink sink = [&](AgentEvent e) { events.push_back(std::move(e)); };
  forward_stream_delta(sink, {StreamDelta::Kind::Reasoning, "thinking"});
  forward_stream_delta(sink, {StreamDelta::Kind::Text, ""});
  ASSERT_EQ(events.size(), 2u);
  ASSERT_TRUE(std::holds_alternative<agent_event::ReasoningDelta>(events[0]));
  EXPECT_EQ(std::get<agent_event::ReasoningDelta>(events[0]).text, "thinking");
  ASSERT_TRUE(std::holds_alternative<agent_event::TextDelta>(events[1]));
  EXPECT_EQ(std::get<agent_event::TextDelta>(events[1]).text, "");
}

TEST(LoopHelpers, CanvasAndMarkerTexts) {
  const std::pair<WireCanvasAspect, const char*> aspects[] = {
      {WireCanvasAspect::Auto, "auto"},       {WireCanvasAspect::Wide16x9, "16:9"},
      {WireCanvasAspect::Tall9x16, "9:16"}, {WireCanvasAspect::Square1x1, "1:1"},
      {WireCanvasAspect::Portrait4x5, "4:5"},  {WireCanvasAspect::Cinema21x9, "21:9"},
  };
  for (const auto& [aspect, want] : aspects) EXPECT_EQ(canvas_aspect_text(aspect), want);
  EXPECT_EQ(marker_color_suffix(WireMarkerColor::Teal), " (teal)");
  std::set<std::string> seen;
  for (int i = 0; i < 8; ++i) {
    const std::string s = marker_color_suffix(static_cast<WireMarkerColor>(i));
    for (char c : s) EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c))) << s;
    seen.insert(s);
  }
  EXPECT_EQ(seen.size(), 8u);
  EXPECT_TRUE(seen.count(" (green)"));
}

}  // namespace
}  // namespace velmora::ai
