#pragma once
// The AI protocol a settings page names: "chat", "chat_completions" and "chat-completions" are
// chat completions, "response" and "responses" the responses protocol; exact and case-sensitive,
// anything else is none.

#include <optional>
#include <string_view>

#include "velmora/settings/settings.hpp"

namespace velmora::session {

std::optional<settings::ApiProtocol> api_protocol_from_name(std::string_view name);

}  // namespace velmora::session
