// The catalogue pages' rows and states from the catalogue workers.

#include "velmora/wiring/catalog_links.hpp"

#include <QColor>

#include "velmora/wiring/media_bin_link.hpp"

namespace velmora::wiring {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

template <class Row, class Entry, class Convert>
QList<Row> convert_all(const std::vector<Entry>& entries, Convert convert) {
  QList<Row> rows;
  rows.reserve(static_cast<qsizetype>(entries.size()));
  for (const Entry& e : entries) rows.append(convert(e));
  return rows;
}

}  // namespace

QList<bridge::CatalogRow> lut_rows(const std::vector<library::LutRow>& entries) {
  return convert_all<bridge::CatalogRow>(entries, [](const library::LutRow& e) {
    bridge::CatalogRow row;
    row.id = qs(e.id);
    row.name = qs(e.name);
    return row;
  });
}

QList<bridge::TextPresetRow> text_preset_rows(const std::vector<library::TextPresetRow>& entries) {
  return convert_all<bridge::TextPresetRow>(entries, [](const library::TextPresetRow& e) {
    bridge::TextPresetRow row;
    row.id = qs(e.id);
    row.name = qs(e.name);
    row.label = qs(e.preview);
    row.fill = QColor(e.fill[0], e.fill[1], e.fill[2], e.fill[3]);
    row.animated = e.animated;
    return row;
  });
}

QList<bridge::StickerRow> lottie_sticker_rows(const std::vector<library::LottieRow>& entries) {
  return convert_all<bridge::StickerRow>(entries, [](const library::LottieRow& e) {
    bridge::StickerRow row;
    row.image = picture_image(e.thumbnail);
    row.id = qs(e.id);
    row.name = qs(e.name);
    return row;
  });
}

QList<bridge::SoundEffectItem> sound_effect_rows(const std::vector<library::SfxRow>& entries) {
  return convert_all<bridge::SoundEffectItem>(entries, [](const library::SfxRow& e) {
    bridge::SoundEffectItem row;
    row.id = qs(e.id);
    row.name = qs(e.name);
    row.duration = qs(e.duration);
    row.detail = qs(e.subtitle);
    return row;
  });
}

void LutCatalogLink::set_catalog_status(const std::string& state, const std::string& message) {
  globals_.inspector_state().set_lut_catalogue_state(qs(state));
  globals_.inspector_state().set_lut_catalogue_message(qs(message));
}

void LutCatalogLink::set_catalog_rows(std::vector<library::LutRow> rows, const std::string& state) {
  globals_.inspector_state().lut_rows()->replace(lut_rows(rows));
  globals_.inspector_state().set_lut_catalogue_state(qs(state));
  globals_.inspector_state().set_lut_catalogue_message(QString());
}

void TextPresetsLink::set_catalog_status(const std::string& state, const std::string& message) {
  globals_.text_presets_state().set_text_preset_state(qs(state));
  globals_.text_presets_state().set_text_preset_message(qs(message));
}

void TextPresetsLink::set_catalog_rows(std::vector<library::TextPresetRow> rows, const std::string& state) {
  globals_.text_presets_state().text_preset_rows()->replace(text_preset_rows(rows));
  globals_.text_presets_state().set_text_preset_state(qs(state));
  globals_.text_presets_state().set_text_preset_message(QString());
}

void LottieStickersLink::set_catalog_status(const std::string& state, const std::string& message) {
  globals_.lottie_stickers_state().set_sticker_catalogue_state(qs(state));
  globals_.lottie_stickers_state().set_sticker_catalogue_message(qs(message));
}

void LottieStickersLink::set_catalog_rows(std::vector<library::LottieRow> rows, const std::string& state) {
  globals_.lottie_stickers_state().sticker_rows()->replace(lottie_sticker_rows(rows));
  globals_.lottie_stickers_state().set_sticker_catalogue_state(qs(state));
  globals_.lottie_stickers_state().set_sticker_catalogue_message(QString());
}

void SoundEffectsLink::set_catalog_status(const std::string& state, const std::string& message) {
  globals_.sound_effects_state().set_sfx_catalogue_state(qs(state));
  globals_.sound_effects_state().set_sfx_catalogue_message(qs(message));
}

void SoundEffectsLink::set_catalog_rows(std::vector<library::SfxRow> rows, const std::string& state) {
  globals_.sound_effects_state().sfx_rows()->replace(sound_effect_rows(rows));
  globals_.sound_effects_state().set_sfx_catalogue_state(qs(state));
  globals_.sound_effects_state().set_sfx_catalogue_message(QString());
}

std::optional<std::string> SoundEffectsLink::row_id(std::size_t index) const {
  const auto* rows = globals_.sound_effects_state().sfx_rows();
  if (index >= static_cast<std::size_t>(rows->count())) return std::nullopt;
  return rows->at(static_cast<int>(index)).id.toStdString();
}

void SoundEffectsLink::set_row_state(std::size_t index, const std::string& state) {
  auto* rows = globals_.sound_effects_state().sfx_rows();
  if (index >= static_cast<std::size_t>(rows->count())) return;
  bridge::SoundEffectItem row = rows->at(static_cast<int>(index));
  row.state = qs(state);
  rows->set(static_cast<int>(index), std::move(row));
}

void SoundEffectsLink::set_row_progress(std::size_t index, float fraction) {
  auto* rows = globals_.sound_effects_state().sfx_rows();
  if (index >= static_cast<std::size_t>(rows->count())) return;
  bridge::SoundEffectItem row = rows->at(static_cast<int>(index));
  row.progress = static_cast<double>(fraction);
  rows->set(static_cast<int>(index), std::move(row));
}

}  // namespace velmora::wiring
