#include "velmora/ui_testing/accessibility.hpp"

#include <gtest/gtest.h>

#include "page_fixture.hpp"

namespace velmora::ui_testing {
namespace {

TEST(AccessibilityWalk, FindsTheThemedLabelsWithTheTextRoleAndTheirText) {
  auto view = show_globals_page();
  const std::vector<AccessibleNode> nodes = accessibility_walk(*view);
  ASSERT_FALSE(nodes.empty());
  EXPECT_EQ(nodes.front().role, QAccessible::Window);
  EXPECT_EQ(find_nodes(nodes, QAccessible::StaticText, QStringLiteral("Velmora globals")).size(), 1u);
  EXPECT_EQ(find_nodes(nodes, QAccessible::StaticText, QStringLiteral("AccountState: signed-out")).size(), 1u);
  EXPECT_EQ(find_nodes(nodes, QAccessible::StaticText, QStringLiteral("Scrolled content")).size(), 1u);
  std::size_t labels = 0;
  std::size_t bars = 0;
  for (const AccessibleNode& n : nodes) {
    if (n.role == QAccessible::StaticText) ++labels;
    if (n.role == QAccessible::ScrollBar) ++bars;
  }
  EXPECT_GE(labels, 33u);  // the title, one line per global, the scrolled label
  EXPECT_GE(bars, 3u);     // the page's bar and the area's two
}

}  // namespace
}  // namespace velmora::ui_testing
