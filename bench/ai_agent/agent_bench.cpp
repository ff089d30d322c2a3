// How fast streamed text reaches the assistant panel, how long a request carrying a full image
// budget takes to build, and how long the state document of a large project takes to write.

#include <benchmark/benchmark.h>

#include "velmora/ai/agent/host.hpp"
#include "velmora/ai/agent/project_context.hpp"
#include "velmora/ai/providers/chat_completions.hpp"
#include "velmora/ai/providers/responses.hpp"

namespace velmora::ai {
namespace {

// Hands a prepared body to the reader in network-sized pieces, without a network.
class MemoryTransport final : public HttpTransport {
 public:
  explicit MemoryTransport(const std::string* body) : body_(body) {}
  HttpExchange send(const HttpRequest&, const core::CancelToken*, HttpBodyReader& reader) override {
    HttpExchange ex;
    ex.answered = true;
    ex.status = 200;
    reader.on_status(200);
    constexpr std::size_t kPiece = 1400;
    for (std::size_t i = 0; i < body_->size(); i += kPiece) {
      if (!reader.on_body(std::string_view(*body_).substr(i, kPiece))) {
        ex.end = HttpExchange::End::Stopped;
        return ex;
      }
    }
    return ex;
  }

 private:
  const std::string* body_;
};

std::string chat_stream(std::size_t lines) {
  std::string body;
  for (std::size_t i = 0; i < lines; ++i) {
    body += R"(data: {"id":"chatcmpl-1","object":"chat.completion.chunk","choices":[{"index":0,"delta":{"content":"word )" +
            std::to_string(i) + R"("},"finish_reason":null}]})" "\n\n";
  }
  return body + "data: [DONE]\n\n";
}

std::string responses_stream(std::size_t lines) {
  std::string body;
  for (std::size_t i = 0; i < lines; ++i) {
    body += R"(data: {"type":"response.output_text.delta","item_id":"msg_1","output_index":0,"delta":"word )" +
            std::to_string(i) + "\"}\n\n";
  }
  return body + "data: {\"type\":\"response.completed\",\"response\":{}}\n\n";
}

// Per streamed line: transport piece to the text delta reaching the sink (as the loop forwards
// it, copied into an event).
void BM_ChatStreamLineToSink(benchmark::State& state) {
  const std::size_t lines = 1000;
  const std::string body = chat_stream(lines);
  ProviderOptions options;
  options.make_transport = [&body] { return std::make_unique<MemoryTransport>(&body); };
  ChatCompletionsClient client("http://bench", "m", std::nullopt, options);
  const std::vector<ChatMessage> conv{UserMessage{"hi", {}}};
  core::CancelToken cancel;
  std::size_t events = 0;
  AgentEventSink sink = [&events](AgentEvent) { ++events; };
  for (auto _ : state) {
    auto turn = client.stream_turn(TurnRequest{conv, {}}, cancel, [&](const StreamDelta& d) {
      sink(agent_event::TextDelta{std::string(d.text)});
    });
    benchmark::DoNotOptimize(turn);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines));
  benchmark::DoNotOptimize(events);
}
BENCHMARK(BM_ChatStreamLineToSink);

void BM_ResponsesStreamLineToSink(benchmark::State& state) {
  const std::size_t lines = 1000;
  const std::string body = responses_stream(lines);
  ProviderOptions options;
  options.make_transport = [&body] { return std::make_unique<MemoryTransport>(&body); };
  ResponsesClient client("http://bench", "m", std::nullopt, false, options);
  const std::vector<ChatMessage> conv{UserMessage{"hi", {}}};
  core::CancelToken cancel;
  AgentEventSink sink = [](AgentEvent e) { benchmark::DoNotOptimize(e); };
  for (auto _ : state) {
    auto turn = client.stream_turn(TurnRequest{conv, {}}, cancel, [&](const StreamDelta& d) {
      sink(agent_event::TextDelta{std::string(d.text)});
    });
    benchmark::DoNotOptimize(turn);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines));
}
BENCHMARK(BM_ResponsesStreamLineToSink);

// A conversation at the full image budget: 24 tool answers of 1 MiB images each.
std::vector<ChatMessage> conversation_with_images() {
  std::vector<ChatMessage> conv{SystemMessage{std::string(20000, 's')}, UserMessage{"edit", {}}};
  std::vector<ToolCall> calls;
  for (int i = 0; i < 24; ++i) calls.push_back(ToolCall{"c" + std::to_string(i), "media_frame", core::Json::object()});
  conv.push_back(AssistantMessage{"", calls});
  for (int i = 0; i < 24; ++i) {
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::size_t{1} << 20);
    for (std::size_t k = 0; k < bytes->size(); ++k) (*bytes)[k] = static_cast<std::uint8_t>(k * 31 + static_cast<std::size_t>(i));
    conv.push_back(ToolMessage{"c" + std::to_string(i), "frame", {ImageAttachment{"image/png", "frame", bytes}}});
  }
  return conv;
}

// The whole sending side of a turn, up to the transport: body built and written once.
class DiscardingTransport final : public HttpTransport {
 public:
  HttpExchange send(const HttpRequest& request, const core::CancelToken*, HttpBodyReader& reader) override {
    benchmark::DoNotOptimize(request.body.data());
    HttpExchange ex;
    ex.answered = true;
    ex.status = 200;
    reader.on_status(200);
    reader.on_body(answer_);
    return ex;
  }
  std::string answer_;
};

template <class Client>
void run_request_bench(benchmark::State& state, Client& client) {
  const auto conv = conversation_with_images();
  core::CancelToken cancel;
  for (auto _ : state) {
    auto turn = client.stream_turn(TurnRequest{conv, {}}, cancel, [](const StreamDelta&) {});
    benchmark::DoNotOptimize(turn);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (24 << 20));
}

void BM_ChatRequestWith24MiBOfImages(benchmark::State& state) {
  ProviderOptions options;
  options.make_transport = [] {
    auto t = std::make_unique<DiscardingTransport>();
    t->answer_ = "data: [DONE]\n";
    return t;
  };
  ChatCompletionsClient client("http://bench", "m", std::nullopt, options);
  run_request_bench(state, client);
}
BENCHMARK(BM_ChatRequestWith24MiBOfImages)->Unit(benchmark::kMillisecond);

void BM_ResponsesRequestWith24MiBOfImages(benchmark::State& state) {
  ProviderOptions options;
  options.make_transport = [] {
    auto t = std::make_unique<DiscardingTransport>();
    t->answer_ = "data: {\"type\":\"response.completed\",\"response\":{}}\n";
    return t;
  };
  ResponsesClient client("http://bench", "m", std::nullopt, true, options);
  run_request_bench(state, client);
}
BENCHMARK(BM_ResponsesRequestWith24MiBOfImages)->Unit(benchmark::kMillisecond);

void BM_StateDocumentOf10000Clips(benchmark::State& state) {
  ProjectContext p;
  p.name = "Big";
  p.frame_rate_fps = 30.0;
  for (std::uint64_t t = 0; t < 10; ++t) {
    TrackContext track;
    track.id = t + 1;
    track.kind = "video";
    track.name = "Track " + std::to_string(t);
    for (std::uint64_t c = 0; c < 1000; ++c) {
      ClipContext clip;
      clip.id = t * 1000 + c + 100;
      clip.start_frames = static_cast<std::int64_t>(c * 60);
      clip.duration_frames = 60;
      clip.start_seconds = static_cast<double>(clip.start_frames) / 30.0;
      clip.duration_seconds = 2.0;
      clip.content.kind = ClipContent::Kind::Media;
      clip.content.media = c % 50;
      clip.content.file = "clip_" + std::to_string(c % 50) + ".mp4";
      clip.content.source_duration_seconds = 2.0;
      if (c % 3 == 0) clip.volume = 0.800000011920929;
      if (c % 7 == 0) clip.effects = {EffectContext{"blur", {{"radius", 2.0}}}};
      track.clips.push_back(std::move(clip));
    }
    p.tracks.push_back(std::move(track));
  }
  for (std::uint64_t m = 0; m < 50; ++m) {
    p.media.push_back(MediaContext{m, "clip_" + std::to_string(m) + ".mp4", 60.0, 1920, 1080, 30.0, true});
  }
  const EditorContext editor{{100, 101}, 12.5, std::nullopt, std::nullopt};
  for (auto _ : state) {
    std::string doc = core::json_write_compact(project_state_document(p, editor));
    benchmark::DoNotOptimize(doc);
  }
}
BENCHMARK(BM_StateDocumentOf10000Clips)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::ai
