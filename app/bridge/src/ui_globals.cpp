#include "velmora/bridge/ui_globals.hpp"

#include <QQmlEngine>

namespace velmora::bridge {
namespace {

// The singleton is registered with its own type, so QML's type information is the global's.
template <class T>
UiGlobals::Entry entry(const char* name, T& object, bool exported) {
  return UiGlobals::Entry{name, &object, exported, [](const char* uri, const UiGlobals::Entry& e) {
                            qmlRegisterSingletonInstance<T>(uri, 1, 0, e.name, static_cast<T*>(e.object));
                          }};
}

}  // namespace

UiGlobals::UiGlobals()
    : entries_{
          entry("AccountState", account_state_, true),
          entry("AssistantState", assistant_state_, true),
          entry("AiMediaState", ai_media_state_, true),
          entry("AppShellState", app_shell_state_, true),
          entry("ThemeState", theme_state_, true),
          entry("CanvasDialogState", canvas_dialog_state_, true),
          entry("StockMediaState", stock_media_state_, true),
          entry("TimelineGeometry", timeline_geometry_, true),
          entry("ProjectState", project_state_, true),
          entry("EffectsState", effects_state_, true),
          entry("ExportDialogState", export_dialog_state_, true),
          entry("InspectorState", inspector_state_, true),
          entry("InspectorSecondaryState", inspector_secondary_state_, true),
          entry("LottieStickersState", lottie_stickers_state_, true),
          entry("TransformGeometry", transform_geometry_, true),
          entry("DropTargetState", drop_target_state_, true),
          entry("TimelineInteraction", timeline_interaction_, true),
          entry("TimelineGeometryAux", timeline_geometry_aux_, true),
          entry("CacheSettingsState", cache_settings_state_, true),
          entry("SoundEffectsState", sound_effects_state_, true),
          entry("FilmstripState", filmstrip_state_, true),
          entry("TemplatesState", templates_state_, true),
          entry("TextPresetsState", text_presets_state_, true),
          entry("TimelineState", timeline_state_, true),
          entry("TimelineViewport", timeline_viewport_, true),
          entry("PlaybackClock", playback_clock_, true),
          entry("SequenceMetrics", sequence_metrics_, true),
          entry("TimelineActions", timeline_actions_, true),
          entry("WindowChrome", window_chrome_, true),
          entry("AppearanceState", appearance_state_, false),
          entry("LibraryBrowserState", library_browser_state_, false),
      } {
  for (const Entry& e : entries_) e.object->setObjectName(QString::fromLatin1(e.name));
}

QObject* UiGlobals::find(const QString& name) const {
  for (const Entry& e : entries_) {
    if (name == QLatin1String(e.name)) return e.object;
  }
  return nullptr;
}

void register_qml_singletons(UiGlobals& globals) {
  for (const UiGlobals::Entry& e : globals.entries()) {
    e.register_singleton(kGlobalsUri, e);
  }
}

}  // namespace velmora::bridge
