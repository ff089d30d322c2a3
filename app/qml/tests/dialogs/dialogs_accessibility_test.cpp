// The dialogs as a screen reader meets them: titles, messages and button captions as texts with
// their shown text, the export options as combo boxes, and no button role anywhere.
#include <QQuickView>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "../page_fixture.hpp"
#include "velmora/ui_testing/accessibility.hpp"

namespace velmora::ui_testing {
namespace {

TEST(DialogsAccessibility, TextsAndChoicesButNoButtons) {
  bridge::UiRuntime& runtime = shared_runtime();
  QQuickView view(&runtime.engine(), nullptr);
  view.setResizeMode(QQuickView::SizeViewToRootObject);
  view.setSource(QUrl::fromLocalFile(QStringLiteral(VELMORA_DIALOGS_TEST_DIR "/DialogsPage.qml")));
  ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const std::vector<AccessibleNode> nodes = accessibility_walk(view);
  for (const char* label :
       {"✕", "Save to", "Browse…", "Resolution", "Frame rate", "Relink missing media", "Locate folder", "Later",
        "Remove media from project?", "Delete anyway", "Something went wrong", "Disk full", "OK"}) {
    EXPECT_EQ(find_nodes(nodes, QAccessible::StaticText, QString::fromUtf8(label)).size(), 1u) << label;
  }
  EXPECT_EQ(find_nodes(nodes, QAccessible::StaticText, QStringLiteral("Export")).size(), 2u);  // the title, the button
  EXPECT_EQ(find_nodes(nodes, QAccessible::StaticText, QStringLiteral("Cancel")).size(), 2u);  // export, remove media
  EXPECT_EQ(find_nodes(nodes, QAccessible::ComboBox, QStringLiteral("Original (canvas)")).size(), 1u);
  EXPECT_EQ(find_nodes(nodes, QAccessible::ComboBox, QStringLiteral("Timeline (project)")).size(), 1u);
  for (const AccessibleNode& node : nodes) EXPECT_NE(node.role, QAccessible::Button) << node.name.toStdString();
}

}  // namespace
}  // namespace velmora::ui_testing
