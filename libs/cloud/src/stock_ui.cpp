#include "stock_ui.hpp"

#include "texts.hpp"
#include "velmora/core/log.hpp"

namespace velmora::cloud {

namespace {
constexpr std::string_view kLog = "velmora_desktop::cloud";
}

void StockUi::cloud_ui_post(std::function<void(StockMediaView&)> update) {
  if (!poster_ || view_ == nullptr) {
    core::log_warn(kLog, std::string("cloud UI update failed: ") + core::kNoUiEventLoopText);
    return;
  }
  StockMediaView* view = view_;
  auto posted = poster_->post([view, update = std::move(update)] { update(*view); });
  if (!posted) core::log_warn(kLog, "cloud UI update failed: " + posted.error());
}

void StockUi::post_row(const std::string& stem, std::size_t index, std::function<void(StockMediaView&)> update) {
  cloud_ui_post([stem, index, update = std::move(update)](StockMediaView& v) {
    if (v.row_key(index) == stem) update(v);
  });
}

void StockUi::post_stock_status(const std::string& status, const std::string& message) {
  cloud_ui_post([status, message](StockMediaView& v) {
    v.set_status(status);
    v.set_message(message);
    if (status == "searching") {
      v.set_results({});
      v.set_has_more(false);
      v.set_loading_more(false);
    }
  });
}

void StockUi::post_stock_results(std::vector<StockRowSource> rows, const std::string& status, bool has_more) {
  cloud_ui_post([rows = std::move(rows), status, has_more](StockMediaView& v) {
    v.set_results(rows);
    v.set_status(status);
    v.set_has_more(has_more);
    v.set_loading_more(false);
  });
}

void StockUi::post_stock_loading_more(bool on) {
  cloud_ui_post([on](StockMediaView& v) { v.set_loading_more(on); });
}

void StockUi::row_state(const std::string& stem, std::size_t index, const std::string& state) {
  post_row(stem, index, [index, state](StockMediaView& v) { v.set_row_state(index, state); });
}

void StockUi::post_stock_row_downloading(const std::string& stem, std::size_t index) {
  row_state(stem, index, "downloading");
}
void StockUi::post_stock_row_imported(const std::string& stem, std::size_t index) { row_state(stem, index, "imported"); }
void StockUi::post_stock_row_failed(const std::string& stem, std::size_t index) { row_state(stem, index, "failed"); }

void StockUi::post_stock_row_progress(const std::string& stem, std::size_t index, float fraction) {
  post_row(stem, index, [index, fraction](StockMediaView& v) { v.set_row_progress(index, fraction); });
}

void StockUi::post_stock_row_thumbnail(const std::string& stem, std::size_t index, core::RgbaImage image) {
  auto shared = std::make_shared<core::RgbaImage>(std::move(image));
  post_row(stem, index, [index, shared](StockMediaView& v) { v.set_row_thumbnail(index, *shared); });
}

}  // namespace velmora::cloud
