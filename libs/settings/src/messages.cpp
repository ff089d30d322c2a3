#include "velmora/settings/messages.hpp"

#include "text_util.hpp"

namespace velmora::settings {

std::string bounded_message(std::string_view text) {
  bool cut = false;
  std::string out = detail::utf8_prefix(text, 240, &cut);
  if (cut) out += "\xE2\x80\xA6";
  return out;
}

std::string registry_error_with_detail(std::string_view context, std::string_view detail) {
  return std::string(context) + ": " + bounded_message(detail);
}

}  // namespace velmora::settings
