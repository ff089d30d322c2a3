// The settings dialog in a real window: what a screen reader meets (its texts as static text with
// their own words, the fields as editable text with their labels, never the API key) and what an
// input method's composition does to a field's placeholder.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <gtest/gtest.h>

#include "velmora/bridge/ui_globals.hpp"
#include "velmora/bridge/ui_runtime.hpp"
#include "velmora/ui_testing/accessibility.hpp"

namespace velmora::ui_testing {
namespace {

struct Field {
  QString name;
  QString value;
};

void collect_fields(QAccessibleInterface* node, std::vector<Field>& out, int depth = 0) {
  if (node == nullptr || depth > 64) return;
  if (node->role() == QAccessible::EditableText) {
    out.push_back({node->text(QAccessible::Name), node->text(QAccessible::Value)});
  }
  for (int i = 0; i < node->childCount(); ++i) collect_fields(node->child(i), out, depth + 1);
}

bridge::UiGlobals& globals() {
  static bridge::UiGlobals g;
  return g;
}

// The dialog open in a window of its own, on the one record of globals of the process.
std::unique_ptr<QQuickView> show_dialog() {
  static bridge::UiRuntime runtime(globals());
  globals().app_shell_state().set_settings_dialog_open(true);
  auto view = std::make_unique<QQuickView>(&runtime.engine(), nullptr);
  view->resize(1000, 700);
  view->setSource(QUrl::fromLocalFile(QStringLiteral(VELMORA_SETTINGS_QML_DIR "/SettingsHost.qml")));
  EXPECT_EQ(view->status(), QQuickView::Ready) << view->errors().value(0).toString().toStdString();
  view->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  return view;
}

TEST(SettingsWindow, ScreenReadersGetTheTextsAndNeverTheKey) {
  globals().cache_settings_state().set_ai_model("qwen3:14b");
  globals().cache_settings_state().set_ai_api_key("sk-not-for-screen-readers");
  auto shown = show_dialog();
  QQuickView& view = *shown;

  const std::vector<AccessibleNode> nodes = accessibility_walk(view);
  for (const char* text : {"Settings", "✕", "AI provider", "Appearance", "Storage & cache", "Account",
                           "My endpoint", "Velmora account", "Endpoint", "Model", "API protocol", "API key",
                           "Key from env", "Test connection", "Reveal config", "Done"}) {
    EXPECT_FALSE(find_nodes(nodes, QAccessible::StaticText, QString::fromUtf8(text)).empty()) << text;
  }
  // Placeholders are drawn, not announced.
  EXPECT_TRUE(find_nodes(nodes, QAccessible::StaticText, QStringLiteral("Optional — local servers need none")).empty());
  for (const AccessibleNode& n : nodes) EXPECT_FALSE(n.name.contains(QStringLiteral("sk-not"))) << n.name.toStdString();

  std::vector<Field> fields;
  collect_fields(QAccessible::queryAccessibleInterface(&view), fields);
  std::map<QString, QString> by_name;
  for (const Field& f : fields) by_name[f.name] = f.value;
  ASSERT_EQ(by_name.size(), 4u);
  EXPECT_EQ(by_name[QStringLiteral("AI model")], QStringLiteral("qwen3:14b"));
  EXPECT_EQ(by_name[QStringLiteral("AI API key")], QString());
  EXPECT_TRUE(by_name.count(QStringLiteral("AI endpoint")));
  EXPECT_TRUE(by_name.count(QStringLiteral("AI API key environment variable")));
}

TEST(SettingsWindow, ACompositionHidesThePlaceholderBeforeAnyText) {
  globals().cache_settings_state().set_ai_model("");
  auto view = show_dialog();
  auto* field = view->rootObject()->findChild<QQuickItem*>(QStringLiteral("model_field"));
  ASSERT_NE(field, nullptr);
  auto* placeholder = field->findChild<QObject*>(QStringLiteral("placeholder"));
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->property("text").toString(), QStringLiteral("qwen3:14b"));
  auto* input = field->property("input").value<QQuickItem*>();
  ASSERT_NE(input, nullptr);
  input->forceActiveFocus();
  QInputMethodEvent composing(QStringLiteral("q"), {});
  QCoreApplication::sendEvent(input, &composing);
  EXPECT_EQ(placeholder->property("text").toString(), QString());
  EXPECT_EQ(globals().cache_settings_state().ai_model(), QString());
  QInputMethodEvent cancelled(QString(), {});
  QCoreApplication::sendEvent(input, &cancelled);
  EXPECT_EQ(placeholder->property("text").toString(), QStringLiteral("qwen3:14b"));
}

}  // namespace
}  // namespace velmora::ui_testing
