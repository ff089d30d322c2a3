#include "velmora/bridge/globals/app_shell_state.hpp"

#include "velmora/bridge/shortcut_dispatch.hpp"

namespace velmora::bridge {

bool AppShellState::handle_shortcut(int key, int modifiers) {
  return dispatch_shortcut(globals_, key, Qt::KeyboardModifiers::fromInt(static_cast<unsigned>(modifiers)));
}

}  // namespace velmora::bridge
