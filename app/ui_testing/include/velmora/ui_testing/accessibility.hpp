#pragma once
// The accessibility walk: every node of a window's accessibility tree, depth first from
// QAccessible::queryAccessibleInterface(window), with its role and name. Tests check that labels,
// buttons and fields are exposed with the roles and names a screen reader needs.

#include <QAccessible>
#include <QString>
#include <vector>

class QWindow;

namespace velmora::ui_testing {

struct AccessibleNode {
  QAccessible::Role role = QAccessible::NoRole;
  QString name;
  int depth = 0;
};

std::vector<AccessibleNode> accessibility_walk(QWindow& window);

// The nodes with that role and name.
std::vector<AccessibleNode> find_nodes(const std::vector<AccessibleNode>& nodes, QAccessible::Role role,
                                       const QString& name);

}  // namespace velmora::ui_testing
