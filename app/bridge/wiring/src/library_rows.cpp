// Library rows that carry over what is shown, and the built-in sticker rows.

#include "velmora/wiring/library_rows.hpp"

#include "velmora/media/image.hpp"
#include "velmora/models/catalogue.hpp"

namespace velmora::wiring {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The first current row with this id, when it shows a thumbnail.
template <class Row>
const Row* shown_row(const bridge::RowModel<Row>& current, const QString& id) {
  for (const Row& row : current.rows()) {
    if (row.id == id) return row.has_thumbnail ? &row : nullptr;
  }
  return nullptr;
}

}  // namespace

QList<bridge::StockResultItem> stock_rows(const std::vector<agent::StockRow>& entries,
                                          const bridge::RowModel<bridge::StockResultItem>& current) {
  QList<bridge::StockResultItem> rows;
  rows.reserve(static_cast<qsizetype>(entries.size()));
  for (const agent::StockRow& e : entries) {
    bridge::StockResultItem row;
    row.id = qs(e.key);
    row.detail = qs(e.detail);
    row.attribution = qs(e.author);
    if (const auto* shown = shown_row(current, row.id)) {
      row.thumbnail = shown->thumbnail;
      row.state = shown->state;
      row.has_thumbnail = true;
    }
    rows.append(std::move(row));
  }
  return rows;
}

QList<bridge::TemplateCardRow> template_rows(const std::vector<library::TemplateCardRow>& entries,
                                             const bridge::RowModel<bridge::TemplateCardRow>& current) {
  QList<bridge::TemplateCardRow> rows;
  rows.reserve(static_cast<qsizetype>(entries.size()));
  for (const library::TemplateCardRow& e : entries) {
    bridge::TemplateCardRow row;
    row.id = qs(e.id);
    row.name = qs(e.name);
    row.category = qs(e.category);
    row.meta = qs(e.meta);
    row.author = qs(e.author);
    if (const auto* shown = shown_row(current, row.id)) {
      row.thumbnail = shown->thumbnail;
      row.has_thumbnail = true;
    }
    rows.append(std::move(row));
  }
  return rows;
}

std::optional<QImage> sticker_preview_image(std::span<const std::uint8_t> bytes) {
  auto frames = media::decode_embedded_animation(bytes);
  if (!frames || frames->empty()) return std::nullopt;
  const core::RgbaImage& first = frames->front().image;
  if (first.width == 0 || first.height == 0 ||
      first.pixels.size() < static_cast<std::size_t>(first.width) * first.height * 4) {
    return std::nullopt;
  }
  const QImage view(first.pixels.data(), static_cast<int>(first.width), static_cast<int>(first.height),
                    static_cast<qsizetype>(first.width) * 4, QImage::Format_RGBA8888);
  return view.copy();  // the decoded frames go when this returns
}

QList<bridge::StickerRow> built_in_sticker_rows() {
  QList<bridge::StickerRow> rows;
  for (const models::StickerDef& def : models::sticker_defs()) {
    bridge::StickerRow row;
    row.image = sticker_preview_image(def.image).value_or(QImage());
    row.id = QString::fromUtf8(def.id.data(), static_cast<qsizetype>(def.id.size()));
    row.name = QString::fromUtf8(def.name.data(), static_cast<qsizetype>(def.name.size()));
    rows.append(std::move(row));
  }
  return rows;
}

}  // namespace velmora::wiring
