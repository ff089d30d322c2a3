// The editor body as a screen reader meets it: the top bar's labels as texts with their shown
// text, the project name as an editable text named "Project title".
#include <QQuickView>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "../page_fixture.hpp"
#include "velmora/ui_testing/accessibility.hpp"

namespace velmora::ui_testing {
namespace {

std::unique_ptr<QQuickView> show_editor() {
  bridge::UiRuntime& runtime = shared_runtime();
  auto view = std::make_unique<QQuickView>(&runtime.engine(), nullptr);
  view->setResizeMode(QQuickView::SizeViewToRootObject);
  view->setSource(QUrl::fromLocalFile(QStringLiteral(VELMORA_EDITOR_TEST_DIR "/EditorPage.qml")));
  EXPECT_EQ(view->status(), QQuickView::Ready) << view->errors().value(0).toString().toStdString();
  view->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  return view;
}

TEST(EditorAccessibility, TopBarLabelsAndTheProjectNameField) {
  auto view = show_editor();
  const std::vector<AccessibleNode> nodes = accessibility_walk(*view);
  for (const char* label : {"V", "Velmora", "File", "View", "Hide Assistant", "⚙", "Export", "─", "□", "✕"}) {
    EXPECT_EQ(find_nodes(nodes, QAccessible::StaticText, QString::fromUtf8(label)).size(), 1u) << label;
  }
  EXPECT_EQ(find_nodes(nodes, QAccessible::EditableText, QStringLiteral("Project title")).size(), 1u);
}

}  // namespace
}  // namespace velmora::ui_testing
