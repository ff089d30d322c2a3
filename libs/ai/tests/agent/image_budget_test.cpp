#include "velmora/ai/agent/image_budget.hpp"

#include <gtest/gtest.h>

#include "agent/fakes.hpp"

namespace velmora::ai {
namespace {

using testing::image;

std::vector<ImageAttachment> images(int n, const std::string& prefix, std::size_t bytes = 1) {
  std::vector<ImageAttachment> out;
  for (int i = 0; i < n; ++i) out.push_back(image(prefix + std::to_string(i), bytes));
  return out;
}

TEST(ImageBudget, OneResultKeepsTheNewestImagesThatFit) {
  std::string content = "sheet";
  auto imgs = images(250, "p");
  trim_images_to_budget(content, imgs, 200, 25165824);
  ASSERT_EQ(imgs.size(), 200u);
  EXPECT_EQ(imgs.front().label, "p50");
  std::string want = "sheet";
  for (int i = 0; i < 50; ++i) {
    want += "\n[image not attached because it exceeded the request budget: p" + std::to_string(i) + "]";
  }
  EXPECT_EQ(content, want);

  std::string big = "x";
  std::vector<ImageAttachment> one{image("huge", 30u * 1024 * 1024)};
  trim_images_to_budget(big, one, 200, 25165824);
  EXPECT_TRUE(one.empty());
  EXPECT_EQ(big, "x\n[image not attached because it exceeded the request budget: huge]");

  // Empty images count only toward the number of images; within both limits nothing changes.
  std::string zero = "z";
  auto empties = images(3, "e", 0);
  trim_images_to_budget(zero, empties, 2, 0);
  EXPECT_EQ(zero, "z\n[image not attached because it exceeded the request budget: e0]");
  EXPECT_EQ(empties.size(), 2u);
  trim_images_to_budget(zero, empties, 2, 0);
  EXPECT_EQ(empties.size(), 2u);
}

TEST(ImageBudget, TheConversationDropsItsOldestImagesFirst) {
  std::vector<ChatMessage> conv{SystemMessage{"s"}, UserMessage{"u", {image("user", 1)}},
                                ToolMessage{"a", "first", images(150, "a")},
                                ToolMessage{"b", "second", images(150, "b")}};
  trim_conversation_images(conv, 200, 25165824);
  const auto& user = std::get<UserMessage>(conv[1]);
  EXPECT_EQ(user.text, "u\n[image no longer attached: user]");
  EXPECT_TRUE(user.images.empty());
  const auto& first = std::get<ToolMessage>(conv[2]);
  ASSERT_EQ(first.images.size(), 50u);
  EXPECT_EQ(first.images.front().label, "a100");
  EXPECT_EQ(first.content.substr(0, 36), "first\n[image no longer attached: a0]");
  EXPECT_EQ(first.content.substr(first.content.size() - 32), "\n[image no longer attached: a99]");
  EXPECT_EQ(std::get<ToolMessage>(conv[3]).content, "second");
  EXPECT_EQ(std::get<ToolMessage>(conv[3]).images.size(), 150u);

  // Shared buffers count once per attachment.
  const ImageAttachment shared = image("s", 10);
  std::vector<ChatMessage> two{ToolMessage{"x", "t", {shared, shared}}};
  trim_conversation_images(two, 10, 15);
  EXPECT_EQ(std::get<ToolMessage>(two[0]).images.size(), 1u);

  std::vector<ChatMessage> fine{ToolMessage{"x", "t", images(2, "k")}};
  trim_conversation_images(fine, 2, 2);
  EXPECT_EQ(std::get<ToolMessage>(fine[0]).content, "t");
}

}  // namespace
}  // namespace velmora::ai
