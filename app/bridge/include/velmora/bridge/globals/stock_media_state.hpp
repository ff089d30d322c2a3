#pragma once
// StockMediaState: stock media search page.

#include <QObject>
#include <QString>

#include "velmora/bridge/property_macros.hpp"
#include "velmora/bridge/rows.hpp"

namespace velmora::bridge {

class UiGlobals;

class StockMediaState : public QObject {
  Q_OBJECT
  // the search text, two-way with the search field
  VELMORA_PROPERTY(QString, query)
  // "video", "photo" or "audio"
  VELMORA_PROPERTY(QString, stock_kind, QStringLiteral("video"))
  // "idle", "searching", "results", "empty" or "error"
  VELMORA_PROPERTY(QString, stock_state, QStringLiteral("idle"))
  // message of the last failed search
  VELMORA_PROPERTY(QString, stock_message)
  // results with their import state
  VELMORA_LIST(velmora::bridge::StockResultItem, stock_results)
  // another page can be loaded
  VELMORA_PROPERTY(bool, has_more, false)
  // a next-page request runs
  VELMORA_PROPERTY(bool, loading_more, false)

 public:
  explicit StockMediaState(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

 Q_SIGNALS:
  // search query as stock_kind
  void search_stock();
  // load the next page
  void load_more();
  // import that result (negative index sends nothing)
  void import_stock_result(int index);

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
