// The bodies sent over the network carry their images exactly as the request trees describe them.

#include <gtest/gtest.h>

#include "providers/fake_server.hpp"
#include "velmora/ai/providers/chat_completions.hpp"
#include "velmora/ai/providers/responses.hpp"

namespace velmora::ai {
namespace {

using testing::FakeServer;
using testing::reply;
using testing::sse;

ImageAttachment image(std::string media_type, std::string label, std::size_t n) {
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(n);
  for (std::size_t i = 0; i < n; ++i) (*bytes)[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return ImageAttachment{std::move(media_type), std::move(label), bytes};
}

std::vector<ChatMessage> conversation() {
  return {SystemMessage{"s"},
          UserMessage{"look \"velmora-image-0\"", {image("image/png", "a", 1000), image("image/\"odd\"", "b", 2)}},
          AssistantMessage{"", {ToolCall{"c1", "media_frame", core::Json::object()}}},
          ToolMessage{"c1", "frame", {image("image/jpeg", "c", 0), image("image/webp", "d", 65537)}}};
}

TEST(RequestImages, SentBodiesMatchTheRequestTreesByteForByte) {
  FakeServer server;
  server.script("/chat/completions", {reply(200, {"data: [DONE]\n"})});
  server.script("/responses", {reply(200, {sse(R"({"type":"response.completed","response":{}})")})});
  const auto conv = conversation();
  core::CancelToken cancel;
  const auto ignore = [](const StreamDelta&) {};

  ChatCompletionsClient chat(server.base_url(), "m", std::nullopt);
  ASSERT_TRUE(chat.stream_turn(TurnRequest{conv, {}}, cancel, ignore));
  ResponsesClient responses(server.base_url(), "m", std::nullopt, false);
  ASSERT_TRUE(responses.stream_turn(TurnRequest{conv, {}}, cancel, ignore));

  const auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(reqs[0].body, core::json_write_compact(chat_completions_request_body("m", conv, {})));
  EXPECT_EQ(reqs[1].body,
            core::json_write_compact(responses_request_body("m", conv, {}, false, std::nullopt)));
  EXPECT_NE(reqs[0].body.find(R"("url":"data:image/\"odd\";base64,Awo="})"), std::string::npos);
  EXPECT_NE(reqs[1].body.find(R"("image_url":"data:image/jpeg;base64,")"), std::string::npos);
}

}  // namespace
}  // namespace velmora::ai
