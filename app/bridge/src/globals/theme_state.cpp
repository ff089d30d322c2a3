#include "velmora/bridge/globals/theme_state.hpp"

namespace velmora::bridge {

void ThemeState::set_theme_index(int index) {
  if (index == theme_index_) return;
  const rules::ThemeVariant before = rules::theme_variant(theme_index_);
  theme_index_ = index;
  Q_EMIT theme_index_changed();
  if (rules::theme_variant(index) != before) Q_EMIT palette_changed();
}

}  // namespace velmora::bridge
