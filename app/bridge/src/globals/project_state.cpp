#include "velmora/bridge/globals/project_state.hpp"

#include "velmora/bridge/rules/project_name.hpp"

namespace velmora::bridge {

QString ProjectState::project_name_to_commit(const QString& typed) const {
  return QString::fromStdString(rules::project_name_to_commit(typed.toStdString()));
}

}  // namespace velmora::bridge
