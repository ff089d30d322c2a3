#pragma once
// Rows of the library lists whose refresh keeps what the user already sees, and the built-in
// sticker picker's rows. One row per entry, in the entries' order.
//
//   stock results   a new row takes the thumbnail and the download state of the first current
//                   row with the same id, when that row shows a thumbnail; else no picture and
//                   no state. Progress starts at 0.
//   templates       the thumbnail carries over the same way; the state never does (the worker
//                   marks unsupported templates after the rows). Progress starts at 0.
//   stickers        the built-in stickers, each with the first frame of its embedded picture
//                   (no picture when it cannot be decoded), its id and its name.

#include <QImage>
#include <QList>
#include <optional>
#include <span>
#include <vector>

#include "velmora/agent/view_rows.hpp"
#include "velmora/bridge/row_model.hpp"
#include "velmora/bridge/rows.hpp"
#include "velmora/library/templates.hpp"

namespace velmora::wiring {

QList<bridge::StockResultItem> stock_rows(const std::vector<agent::StockRow>& entries,
                                          const bridge::RowModel<bridge::StockResultItem>& current);
QList<bridge::TemplateCardRow> template_rows(const std::vector<library::TemplateCardRow>& entries,
                                             const bridge::RowModel<bridge::TemplateCardRow>& current);

// The first frame of an embedded sticker picture (GIF, animated PNG or a still); none when the
// bytes cannot be decoded.
std::optional<QImage> sticker_preview_image(std::span<const std::uint8_t> bytes);
QList<bridge::StickerRow> built_in_sticker_rows();

}  // namespace velmora::wiring
