#pragma once
// TemplatesState: templates gallery.

#include <QObject>
#include <QString>

#include "velmora/bridge/property_macros.hpp"
#include "velmora/bridge/rows.hpp"

namespace velmora::bridge {

class UiGlobals;

class TemplatesState : public QObject {
  Q_OBJECT
  // selected category
  VELMORA_PROPERTY(QString, template_category, QStringLiteral("all"))
  // templates of the selected category
  VELMORA_LIST(velmora::bridge::TemplateCardRow, template_rows)
  // catalogue state word
  VELMORA_PROPERTY(QString, templates_state, QStringLiteral("idle"))
  // error text
  VELMORA_PROPERTY(QString, templates_message)

 public:
  explicit TemplatesState(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

 Q_SIGNALS:
  // load the templates of a category
  void template_request(const QString& category);
  // use that template (negative index sends nothing)
  void use_template(int index);

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
