#include "secret_text.hpp"

#include "texts.hpp"

namespace velmora::settings_ops::detail {

std::string hide_secrets(std::string text, std::initializer_list<std::string_view> secrets) {
  for (const std::string_view secret : secrets) {
    if (secret.empty()) continue;
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
      text.replace(at, secret.size(), texts::kKeyHidden);
      at += texts::kKeyHidden.size();
    }
  }
  return text;
}

}  // namespace velmora::settings_ops::detail
