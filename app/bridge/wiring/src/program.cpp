// The program's start-up and shut-down order.

#include "velmora/wiring/program.hpp"

#include <QCoreApplication>

#include "agent_stage.hpp"
#include "preview_stage.hpp"
#include "velmora/bridge/clip_lookup_wiring.hpp"
#include "velmora/bridge/playback_clock_wiring.hpp"
#include "velmora/bridge/qt_ui_poster.hpp"
#include "velmora/bridge/timeline_geometry_wiring.hpp"
#include "velmora/bridge/transform_geometry_wiring.hpp"
#include "velmora/cloud/download_cache.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"
#include "velmora/session/draft_identity.hpp"
#include "velmora/session/export_defaults.hpp"
#include "velmora/session/agent_drafts.hpp"
#include "velmora/session/media_protection.hpp"
#include "velmora/preview_port/preview_port.hpp"
#include "velmora/wiring/export_output_port.hpp"
#include "velmora/wiring/file_drop_filter.hpp"
#include "velmora/wiring/media_bin_link.hpp"
#include "velmora/wiring/strip_tiles_link.hpp"
#include "velmora/wiring/preview_context_port.hpp"
#include "velmora/wiring/quick_file_picker.hpp"
#include "velmora/wiring/session_link.hpp"
#include "velmora/wiring/window_chrome_link.hpp"
#include "wiring_texts.hpp"

namespace velmora::wiring {

namespace {

using Started = core::Result<void, std::string>;

QString qs(const std::string& s) { return QString::fromStdString(s); }

// A quota the cache can hold in 64-bit bytes.
constexpr std::uint64_t kQuotaMibLimit = std::uint64_t{1} << 44;

}  // namespace

Program::Program(bridge::UiGlobals& globals, QQmlEngine& engine, QWindow& window, ProgramOptions options)
    : globals_(globals), engine_(engine), window_(&window), options_(std::move(options)) {}

Program::~Program() { stop(); }

core::Result<void, std::string> Program::start() { return lifecycle_.start(stages()); }

void Program::stop() { lifecycle_.stop(); }

std::vector<session::Stage> Program::stages() {
  return {
      {"settings",
       [this]() -> Started {
         // The window's own title bar and buttons: the platform draws neither.
         globals_.app_shell_state().set_native_window_controls(false);
         globals_.app_shell_state().set_frameless(false);
         settings_path_ = settings::settings_config_path();
         auto loaded = settings::load_settings(settings_path_);
         if (loaded) {
           settings_ = std::move(loaded).value();
         } else {
           core::log_warn(texts::kTarget, texts::kLogSettingsFallback, {{"path", settings_path_.string()}});
           settings_ = settings::Settings{};
         }
         globals_.assistant_state().set_provider_configured(settings::ai_settings_is_configured(settings_));
         globals_.assistant_state().set_settings_path(qs(settings_path_.string()));
         globals_.export_dialog_state().set_export_destination(qs(session::default_export_path()));
         return {};
       },
       {}},
      {"storage layout",
       [this]() -> Started {
         auto layout = settings::storage_layout_from_settings(settings_, settings::app_data_dir());
         if (!layout) {
           core::log_error(texts::kTarget, texts::kLogLayoutFallback, {{"error", layout.error().display()}});
           settings::Settings defaults;
           layout = settings::storage_layout_from_settings(defaults, settings::app_data_dir());
           if (!layout) return core::err(core::fill(texts::kDefaultLayoutInvalid, {layout.error().display()}));
         }
         layout_ = settings::storage_layout_shared_new(std::move(layout).value());
         if (settings_.storage.download_quota_mib >= kQuotaMibLimit) return core::err(std::string(texts::kQuotaOutOfRange));
         quota_bytes_ = settings_.storage.download_quota_mib << 20;
         return {};
       },
       [this] { layout_.reset(); }},
      {"download cache",
       [this]() -> Started {
         const auto read = settings::storage_layout_read(*layout_);
         const auto folder = settings::storage_layout_cache_dir(read.layout, settings::CacheId::Download);
         if (!folder) return core::err(std::string(texts::kNoDownloadDir));
         download_cache_ = cloud::download_cache_new(*folder, quota_bytes_);
         // Eviction waits until every draft's downloaded media is known.
         cloud::download_cache_mark_inventory_pending(*download_cache_);
         const session::DraftMediaProtectionReport report =
             session::protect_draft_media_at_startup(*download_cache_, session::drafts_root());
         if (report.complete()) {
           cloud::download_cache_mark_inventory_complete(*download_cache_);
           core::log_info(texts::kTarget, texts::kLogInventoryComplete,
                          {{"drafts", report.loaded}, {"protected_media", report.counts.protected_media}});
         } else {
           core::log_warn(texts::kTarget, texts::kLogInventoryIncomplete,
                          {{"entries", report.entries}, {"loaded", report.loaded}, {"skipped", report.skipped},
                           {"rejected_media", report.counts.rejected_media}, {"draft_limit", report.draft_limit},
                           {"byte_limit", report.byte_limit}});
         }
         return {};
       },
       [this] { download_cache_.reset(); }},
      {"settings dialog",
       [this]() -> Started {
         settings_ops::SettingsOperationsParts parts;
         parts.settings_path = settings_path_;
         parts.quota_saved = [cache = download_cache_](std::uint64_t bytes) {
           cloud::download_cache_set_quota(*cache, bytes);
         };
         settings_link_ = std::make_unique<bridge::SettingsLink>(
             globals_, settings_ops::make_settings_operations(std::move(parts)), settings_);
         return {};
       },
       [this] { settings_link_.reset(); }},
      {"drafts",
       [this]() -> Started {
         drafts_ = std::make_shared<session::DataFolderDrafts>(session::drafts_root());
         // The first listing is there before the window shows.
         // exit(), not quit(): quit() would ask the window to close first, which is this same request.
         session_view_ = std::make_shared<QtSessionView>(globals_, options_.quit ? options_.quit : [] {
           QCoreApplication::exit(0);
         });
         session_view_->show_drafts(session::list_for_launch_screen(*drafts_));
         return {};
       },
       {}},
      {"velmora-thumbs",
       [this]() -> Started {
         caches_ = std::make_unique<library::PictureCaches>();
         media_bin_ = std::make_unique<MediaBinLink>(globals_, caches_.get());
         // The worker's deliveries run only while this stage's guard lives: none reaches the
         // caches once they are gone.
         thumbs_guard_ = std::make_unique<QObject>();
         library::ThumbnailWorkerEnv env;
         env.poster = std::make_shared<bridge::QtUiPoster>(thumbs_guard_.get());
         env.caches = caches_.get();
         env.view = media_bin_.get();
         env.activity = std::make_shared<library::PreviewActivity>();
         auto spawned = library::spawn_thumbnail_worker(std::move(env));
         if (!spawned) return core::err(std::move(spawned).error());
         thumbnails_ = std::move(spawned).value();
         return {};
       },
       [this] {
         thumbnails_.reset();  // stopped and joined
         thumbs_guard_.reset();
         media_bin_.reset();
         caches_.reset();
       }},
      {"velmora-strips",
       [this]() -> Started {
         // The timeline's filmstrips and waveforms: the worker fills the shared picture caches and
         // the link answers the clip blocks from them. Deliveries run only while the guard lives.
         strips_view_ = std::make_unique<StripsViewForward>();
         strips_guard_ = std::make_unique<QObject>();
         library::StripWorkerEnv env;
         env.poster = std::make_shared<bridge::QtUiPoster>(strips_guard_.get());
         env.caches = caches_.get();
         env.view = strips_view_.get();
         env.activity = std::make_shared<library::PreviewActivity>();
         auto spawned = library::spawn_strip_worker(std::move(env));
         if (!spawned) return core::err(std::move(spawned).error());
         strips_ = std::move(spawned).value();
         strip_tiles_ = std::make_unique<StripTilesLink>(globals_, *caches_, strips_->sender(), [this](models::MediaId media) {
           return shown_media_version(globals_, media);
         });
         strips_view_->link = strip_tiles_.get();
         return {};
       },
       [this] {
         // The link goes first: it asks through the worker's sender, which goes with the worker.
         if (strips_view_) strips_view_->link = nullptr;
         strip_tiles_.reset();
         strips_.reset();  // stopped and joined
         strips_guard_.reset();
         strips_view_.reset();
       }},
      {"velmora-preview",
       [this]() -> Started {
         preview_ = std::make_unique<PreviewStage>(globals_);
         auto started = preview_->start(drafts_, thumbnails_->sender(), media_bin_.get(), strips_->sender());
         if (!started) return started;
         host_ = preview_->host();
         return {};
       },
       [this] {
         host_.reset();
         preview_.reset();  // its closing save, then the thread is joined
       }},
      {"velmora-session",
       [this]() -> Started {
         session::SessionEnv env;
         env.poster = std::make_shared<bridge::QtUiPoster>(&globals_.project_state());
         env.view = session_view_;
         env.drafts = drafts_;
         env.host = host_;
         env.download_cache = download_cache_;
         auto started = session::SessionWorker::start(std::move(env));
         if (!started) return core::err(std::move(started).error());
         session_ = std::move(started).value();
         return {};
       },
       [this] { session_.reset(); }},
      {"velmora-agent",
       [this]() -> Started {
         agent_ = std::make_unique<AgentStage>(globals_);
         return agent_->start(preview_->sender(), std::make_shared<session::AgentDrafts>(drafts_), settings_path_);
       },
       [this] { agent_.reset(); }},
      {"ui callbacks",
       [this]() -> Started {
         bridge::FilePicker* picker = options_.file_picker;
         if (picker == nullptr) {
           own_picker_ = std::make_unique<QuickFilePicker>(engine_, window_.data());
           picker = own_picker_.get();
         }
         session_port_ = std::make_unique<SessionPort>(globals_, session_->sender(), *picker);
         edit_port_ = std::make_unique<preview_port::PreviewCommandPort>(preview_->sender());
         preview_port_ = std::make_unique<PreviewContextPort>(globals_, preview_->sender(), *picker, [w = window_] {
           return w ? w->devicePixelRatio() : 1.0;
         });
         routers_.push_back(std::make_unique<bridge::CallbackRouter>(globals_.project_state(), *session_port_));
         routers_.push_back(std::make_unique<bridge::CallbackRouter>(globals_.window_chrome(), *session_port_));
         routers_.push_back(std::make_unique<bridge::CallbackRouter>(globals_.project_state(), *edit_port_));
         routers_.push_back(std::make_unique<bridge::CallbackRouter>(globals_.timeline_state(), *edit_port_));
         routers_.push_back(std::make_unique<bridge::CallbackRouter>(globals_.effects_state(), *edit_port_));
         routers_.push_back(std::make_unique<bridge::CallbackRouter>(globals_.assistant_state(), *edit_port_));
         routers_.push_back(std::make_unique<bridge::CallbackRouter>(globals_.project_state(), *preview_port_));
         routers_.push_back(std::make_unique<bridge::CallbackRouter>(globals_.drop_target_state(), *preview_port_));
         routers_.push_back(std::make_unique<bridge::CallbackRouter>(globals_.export_dialog_state(), *preview_port_));
         export_port_ = std::make_unique<ExportOutputPort>(globals_);
         routers_.push_back(std::make_unique<bridge::CallbackRouter>(globals_.export_dialog_state(), *edit_port_));
         routers_.push_back(std::make_unique<bridge::CallbackRouter>(globals_.export_dialog_state(), *export_port_));
         agent_->connect_ui();
         if (window_) {
           chrome_ = std::make_unique<WindowChromeLink>(globals_, *window_);
           file_drops_ = std::make_unique<FileDropFilter>(globals_, preview_->sender());
           window_->installEventFilter(file_drops_.get());
         }
         // The value-returning callbacks: timeline and preview geometry, the clip lookup, the playback clock.
         bridge::wire_timeline_geometry(globals_);
         bridge::install_transform_geometry(globals_.transform_geometry());
         bridge::wire_clip_lookup(globals_);
         bridge::wire_playback_clock(globals_);
         return {};
       },
       [this] {
         file_drops_.reset();
         chrome_.reset();
         agent_->disconnect_ui();
         routers_.clear();
         export_port_.reset();
         preview_port_.reset();
         edit_port_.reset();
         session_port_.reset();
         own_picker_.reset();
       }},
  };
}

}  // namespace velmora::wiring
