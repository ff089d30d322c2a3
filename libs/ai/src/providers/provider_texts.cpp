#include "providers/provider_texts.hpp"

namespace velmora::ai::texts {

std::string connected(std::size_t models) {
  if (models == 0) return R"(Connected.)";
  if (models == 1) return R"(Connected · 1 model available.)";
  return R"(Connected · )" + std::to_string(models) + R"( models available.)";
}

std::string turn_too_large(std::size_t limit) {
  return R"(the streamed turn is larger than )" + std::to_string(limit >> 20) +
         R"( MiB (text, reasoning and tool-call arguments together))";
}

std::string stream_json_error(std::string parser_text) {
  for (std::string_view lone : {std::string_view(R"(unexpected end of hex escape)"),
                                std::string_view(R"(lone leading surrogate in hex escape)")}) {
    if (parser_text.compare(0, lone.size(), lone) == 0) {
      return R"(lone surrogate in hex escape)" + parser_text.substr(lone.size());
    }
  }
  return parser_text;
}

std::string line_too_long(std::size_t limit) {
  return R"(a stream line is longer than )" + std::to_string(limit) + R"( bytes)";
}

std::string tool_call_index_beyond(std::uint64_t index, std::size_t limit) {
  return R"(tool call index )" + std::to_string(index) + R"( is beyond the limit of )" +
         std::to_string(limit) + R"( tool calls in one turn)";
}

std::string chat_unparseable_arguments(std::string_view name, std::string_view message,
                                       std::string_view text) {
  return R"(tool call ')" + std::string(name) + R"(' has unparseable arguments: )" +
         std::string(message) + ": " + std::string(text);
}

std::string responses_missing_name(std::string_view id) {
  return R"(Responses function call )" + std::string(id) + R"( is missing a name)";
}

std::string responses_unparseable_arguments(std::string_view name, std::string_view message,
                                            std::string_view text) {
  return R"(Responses function call ')" + std::string(name) + R"(' has unparseable arguments: )" +
         std::string(message) + ": " + std::string(text);
}

std::string key_env_unset(std::string_view variable) {
  return R"(api_key_env points at ')" + std::string(variable) +
         R"(' but that environment variable is unset)";
}

}  // namespace velmora::ai::texts
