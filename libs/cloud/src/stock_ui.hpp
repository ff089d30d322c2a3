#pragma once
// The stock page's updates, each one closure posted to the UI thread.

#include <memory>
#include <string>
#include <vector>

#include "velmora/cloud/stock_worker.hpp"

namespace velmora::cloud {

class StockUi {
 public:
  StockUi(std::shared_ptr<core::UiPoster> poster, StockMediaView* view) : poster_(std::move(poster)), view_(view) {}

  // "searching" also empties the results and clears has_more and loading_more.
  void post_stock_status(const std::string& status, const std::string& message);
  void post_stock_results(std::vector<StockRowSource> rows, const std::string& status, bool has_more);
  void post_stock_loading_more(bool on);
  void post_stock_row_downloading(const std::string& stem, std::size_t index);
  void post_stock_row_imported(const std::string& stem, std::size_t index);
  void post_stock_row_failed(const std::string& stem, std::size_t index);
  void post_stock_row_progress(const std::string& stem, std::size_t index, float fraction);
  void post_stock_row_thumbnail(const std::string& stem, std::size_t index, core::RgbaImage image);

 private:
  void row_state(const std::string& stem, std::size_t index, const std::string& state);
  void cloud_ui_post(std::function<void(StockMediaView&)> update);
  // Applies `update` only while row `index` still holds `stem`.
  void post_row(const std::string& stem, std::size_t index, std::function<void(StockMediaView&)> update);
  std::shared_ptr<core::UiPoster> poster_;
  StockMediaView* view_;
};

}  // namespace velmora::cloud
