#pragma once
// The API key must never reach a log line or the screen. Texts that come from outside the
// program (a server's error body, a file error) can repeat it; they pass through here first.

#include <initializer_list>
#include <string>
#include <string_view>

namespace velmora::settings_ops::detail {

// `text` with every occurrence of each non-empty secret replaced by "[API key hidden]".
std::string hide_secrets(std::string text, std::initializer_list<std::string_view> secrets);

}  // namespace velmora::settings_ops::detail
