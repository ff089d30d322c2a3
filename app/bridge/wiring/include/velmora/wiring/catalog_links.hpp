#pragma once
// The library's catalogue pages as the catalogue workers see them, on the UI thread: each link
// turns a worker's rows into the rows of its global, in the workers' order, one row per entry.
//
//   status    state := the posted state; message := the posted message (rows stay)
//   rows      the list replaced whole (never merged), state := the posted state, message := ""
//
//   LUTs            InspectorState.lut_rows, lut_catalogue_state, lut_catalogue_message
//   text presets    TextPresetsState.text_preset_rows, text_preset_state, text_preset_message
//   Lottie          LottieStickersState.sticker_rows, sticker_catalogue_state, sticker_catalogue_message
//   sound effects   SoundEffectsState.sfx_rows, sfx_catalogue_state, sfx_catalogue_message; a new
//                   row has an empty state and progress 0. A download's state or progress
//                   changes one field of the row at its index; the worker first compares that
//                   row's id (row_id) with the id the download began with, and an index past
//                   the list has no id and changes nothing.
//
// The workers post these calls; a call that arrives after the UI is gone never runs (QtUiPoster).

#include <QList>

#include "velmora/bridge/ui_globals.hpp"
#include "velmora/library/lottie_catalog.hpp"
#include "velmora/library/lut_catalog.hpp"
#include "velmora/library/sfx.hpp"
#include "velmora/library/text_presets.hpp"

namespace velmora::wiring {

// Row conversions, field by field.
QList<bridge::CatalogRow> lut_rows(const std::vector<library::LutRow>& entries);
QList<bridge::TextPresetRow> text_preset_rows(const std::vector<library::TextPresetRow>& entries);
QList<bridge::StickerRow> lottie_sticker_rows(const std::vector<library::LottieRow>& entries);
QList<bridge::SoundEffectItem> sound_effect_rows(const std::vector<library::SfxRow>& entries);

class LutCatalogLink final : public library::LutCatalogView {
 public:
  explicit LutCatalogLink(bridge::UiGlobals& globals) : globals_(globals) {}
  void set_catalog_status(const std::string& state, const std::string& message) override;
  void set_catalog_rows(std::vector<library::LutRow> rows, const std::string& state) override;

 private:
  bridge::UiGlobals& globals_;
};

class TextPresetsLink final : public library::TextPresetsView {
 public:
  explicit TextPresetsLink(bridge::UiGlobals& globals) : globals_(globals) {}
  void set_catalog_status(const std::string& state, const std::string& message) override;
  void set_catalog_rows(std::vector<library::TextPresetRow> rows, const std::string& state) override;

 private:
  bridge::UiGlobals& globals_;
};

class LottieStickersLink final : public library::LottieStickersView {
 public:
  explicit LottieStickersLink(bridge::UiGlobals& globals) : globals_(globals) {}
  void set_catalog_status(const std::string& state, const std::string& message) override;
  void set_catalog_rows(std::vector<library::LottieRow> rows, const std::string& state) override;

 private:
  bridge::UiGlobals& globals_;
};

class SoundEffectsLink final : public library::SoundEffectsView {
 public:
  explicit SoundEffectsLink(bridge::UiGlobals& globals) : globals_(globals) {}
  void set_catalog_status(const std::string& state, const std::string& message) override;
  void set_catalog_rows(std::vector<library::SfxRow> rows, const std::string& state) override;
  std::optional<std::string> row_id(std::size_t index) const override;
  void set_row_state(std::size_t index, const std::string& state) override;
  void set_row_progress(std::size_t index, float fraction) override;

 private:
  bridge::UiGlobals& globals_;
};

}  // namespace velmora::wiring
