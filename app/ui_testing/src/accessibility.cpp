#include "velmora/ui_testing/accessibility.hpp"

#include <QWindow>

namespace velmora::ui_testing {
namespace {

// Deep enough for any real page; a cycle in a broken tree must not hang the test.
constexpr int kMaxDepth = 64;

void walk(QAccessibleInterface* node, int depth, std::vector<AccessibleNode>& out) {
  if (node == nullptr || !node->isValid() || depth > kMaxDepth) return;
  out.push_back(AccessibleNode{node->role(), node->text(QAccessible::Name), depth});
  for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), depth + 1, out);
}

}  // namespace

std::vector<AccessibleNode> accessibility_walk(QWindow& window) {
  QAccessible::setActive(true);
  std::vector<AccessibleNode> out;
  walk(QAccessible::queryAccessibleInterface(&window), 0, out);
  return out;
}

std::vector<AccessibleNode> find_nodes(const std::vector<AccessibleNode>& nodes, QAccessible::Role role,
                                       const QString& name) {
  std::vector<AccessibleNode> out;
  for (const AccessibleNode& n : nodes) {
    if (n.role == role && n.name == name) out.push_back(n);
  }
  return out;
}

}  // namespace velmora::ui_testing
