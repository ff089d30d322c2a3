#pragma once
// The record of the UI globals: one object per global, built once before QML loads and living as
// long as the window. QML reaches them as singletons (`ProjectState.can_undo`); C++ reaches them
// through this record (`globals.project_state().set_can_undo(true)`).
//
// The 29 exported globals come in their fixed slot order, then the two private ones
// (AppearanceState, LibraryBrowserState). Everything here lives on the UI thread; worker results
// arrive as closures posted through QtUiPoster.

#include <QObject>
#include <QString>
#include <vector>

#include "velmora/bridge/globals/account_state.hpp"
#include "velmora/bridge/globals/ai_media_state.hpp"
#include "velmora/bridge/globals/app_shell_state.hpp"
#include "velmora/bridge/globals/appearance_state.hpp"
#include "velmora/bridge/globals/assistant_state.hpp"
#include "velmora/bridge/globals/cache_settings_state.hpp"
#include "velmora/bridge/globals/canvas_dialog_state.hpp"
#include "velmora/bridge/globals/drop_target_state.hpp"
#include "velmora/bridge/globals/effects_state.hpp"
#include "velmora/bridge/globals/export_dialog_state.hpp"
#include "velmora/bridge/globals/filmstrip_state.hpp"
#include "velmora/bridge/globals/inspector_secondary_state.hpp"
#include "velmora/bridge/globals/inspector_state.hpp"
#include "velmora/bridge/globals/library_browser_state.hpp"
#include "velmora/bridge/globals/lottie_stickers_state.hpp"
#include "velmora/bridge/globals/playback_clock.hpp"
#include "velmora/bridge/globals/project_state.hpp"
#include "velmora/bridge/globals/sequence_metrics.hpp"
#include "velmora/bridge/globals/sound_effects_state.hpp"
#include "velmora/bridge/globals/stock_media_state.hpp"
#include "velmora/bridge/globals/templates_state.hpp"
#include "velmora/bridge/globals/text_presets_state.hpp"
#include "velmora/bridge/globals/theme_state.hpp"
#include "velmora/bridge/globals/timeline_actions.hpp"
#include "velmora/bridge/globals/timeline_geometry.hpp"
#include "velmora/bridge/globals/timeline_geometry_aux.hpp"
#include "velmora/bridge/globals/timeline_interaction.hpp"
#include "velmora/bridge/globals/timeline_state.hpp"
#include "velmora/bridge/globals/timeline_viewport.hpp"
#include "velmora/bridge/globals/transform_geometry.hpp"
#include "velmora/bridge/globals/window_chrome.hpp"

namespace velmora::bridge {

// The QML module the globals are registered in.
inline constexpr const char* kGlobalsUri = "Velmora.Ui";

class UiGlobals {
 public:
  struct Entry {
    const char* name;  // the singleton's QML name, which is also its class name
    QObject* object;
    bool exported;     // reached by the program's code; the private ones only by the UI
    void (*register_singleton)(const char* uri, const Entry& entry);
  };

  UiGlobals();
  UiGlobals(const UiGlobals&) = delete;
  UiGlobals& operator=(const UiGlobals&) = delete;

  // Every global in slot order.
  const std::vector<Entry>& entries() const { return entries_; }
  QObject* find(const QString& name) const;

  AccountState& account_state() { return account_state_; }
  AssistantState& assistant_state() { return assistant_state_; }
  AiMediaState& ai_media_state() { return ai_media_state_; }
  AppShellState& app_shell_state() { return app_shell_state_; }
  ThemeState& theme_state() { return theme_state_; }
  CanvasDialogState& canvas_dialog_state() { return canvas_dialog_state_; }
  StockMediaState& stock_media_state() { return stock_media_state_; }
  TimelineGeometry& timeline_geometry() { return timeline_geometry_; }
  ProjectState& project_state() { return project_state_; }
  EffectsState& effects_state() { return effects_state_; }
  ExportDialogState& export_dialog_state() { return export_dialog_state_; }
  InspectorState& inspector_state() { return inspector_state_; }
  InspectorSecondaryState& inspector_secondary_state() { return inspector_secondary_state_; }
  LottieStickersState& lottie_stickers_state() { return lottie_stickers_state_; }
  TransformGeometry& transform_geometry() { return transform_geometry_; }
  DropTargetState& drop_target_state() { return drop_target_state_; }
  TimelineInteraction& timeline_interaction() { return timeline_interaction_; }
  TimelineGeometryAux& timeline_geometry_aux() { return timeline_geometry_aux_; }
  CacheSettingsState& cache_settings_state() { return cache_settings_state_; }
  SoundEffectsState& sound_effects_state() { return sound_effects_state_; }
  FilmstripState& filmstrip_state() { return filmstrip_state_; }
  TemplatesState& templates_state() { return templates_state_; }
  TextPresetsState& text_presets_state() { return text_presets_state_; }
  TimelineState& timeline_state() { return timeline_state_; }
  TimelineViewport& timeline_viewport() { return timeline_viewport_; }
  PlaybackClock& playback_clock() { return playback_clock_; }
  SequenceMetrics& sequence_metrics() { return sequence_metrics_; }
  TimelineActions& timeline_actions() { return timeline_actions_; }
  WindowChrome& window_chrome() { return window_chrome_; }
  AppearanceState& appearance_state() { return appearance_state_; }
  LibraryBrowserState& library_browser_state() { return library_browser_state_; }

 private:
  AccountState account_state_{*this};
  AssistantState assistant_state_{*this};
  AiMediaState ai_media_state_{*this};
  AppShellState app_shell_state_{*this};
  ThemeState theme_state_{*this};
  CanvasDialogState canvas_dialog_state_{*this};
  StockMediaState stock_media_state_{*this};
  TimelineGeometry timeline_geometry_{*this};
  ProjectState project_state_{*this};
  EffectsState effects_state_{*this};
  ExportDialogState export_dialog_state_{*this};
  InspectorState inspector_state_{*this};
  InspectorSecondaryState inspector_secondary_state_{*this};
  LottieStickersState lottie_stickers_state_{*this};
  TransformGeometry transform_geometry_{*this};
  DropTargetState drop_target_state_{*this};
  TimelineInteraction timeline_interaction_{*this};
  TimelineGeometryAux timeline_geometry_aux_{*this};
  CacheSettingsState cache_settings_state_{*this};
  SoundEffectsState sound_effects_state_{*this};
  FilmstripState filmstrip_state_{*this};
  TemplatesState templates_state_{*this};
  TextPresetsState text_presets_state_{*this};
  TimelineState timeline_state_{*this};
  TimelineViewport timeline_viewport_{*this};
  PlaybackClock playback_clock_{*this};
  SequenceMetrics sequence_metrics_{*this};
  TimelineActions timeline_actions_{*this};
  WindowChrome window_chrome_{*this};
  AppearanceState appearance_state_{*this};
  LibraryBrowserState library_browser_state_{*this};
  std::vector<Entry> entries_;
};

// Registers every global as a QML singleton of kGlobalsUri, in slot order. Call once per process,
// before the first QML engine loads anything; the record must outlive every engine.
void register_qml_singletons(UiGlobals& globals);

}  // namespace velmora::bridge
