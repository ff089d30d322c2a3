// The default export destination and the protocol names of the settings page.

#include "velmora/core/utf8.hpp"
#include "velmora/session/export_defaults.hpp"
#include "velmora/session/protocol_names.hpp"

namespace velmora::session {

std::string default_export_path() {
  std::filesystem::path folder;
  if (auto videos = settings::user_videos_dir()) {
    folder = *videos;
  } else if (auto home = settings::user_profile_dir()) {
    folder = *home;
  } else {
    folder = settings::private_temp_dir();
  }
  return core::utf8_lossy((folder / "untitled.mp4").native());
}

std::optional<settings::ApiProtocol> api_protocol_from_name(std::string_view name) {
  if (name == "chat" || name == "chat_completions" || name == "chat-completions") return settings::ApiProtocol::ChatCompletions;
  if (name == "response" || name == "responses") return settings::ApiProtocol::Responses;
  return std::nullopt;
}

}  // namespace velmora::session
