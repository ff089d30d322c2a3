#pragma once
// Starting and stopping the library's threads as the program's wiring does it.
//
//   1. audio_output_open                  (audio.hpp; the mixer thread)
//   2. MediaWorkers::start                thumbnails, strips, proxies: the preview worker sends to them
//   3. the preview worker                 then ProxySlot::set with its sender
//   4. LibraryWorkers::start              templates, AI media, text presets, Lottie, sound effects,
//                                         LUTs, and the font listing
//   shutdown: LibraryWorkers, MediaWorkers (the proxy slot lets go of the preview worker's
//   sender), the preview worker (it ends once no sender is left), the audio output
//
// Every thread is stopped and joined before the libraries it uses go away. Stopping does not
// wait for the UI to drop the senders its callbacks hold: each worker ends at its next waiting
// point, and downloads and encodes take the same stop as their cancel flag.

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "velmora/core/result.hpp"
#include "velmora/library/ai_media.hpp"
#include "velmora/library/lottie_catalog.hpp"
#include "velmora/library/lut_catalog.hpp"
#include "velmora/library/proxy.hpp"
#include "velmora/library/sfx.hpp"
#include "velmora/library/strips.hpp"
#include "velmora/library/templates.hpp"
#include "velmora/library/text_presets.hpp"
#include "velmora/library/thumbnails.hpp"
#include "velmora/worker/preview_ui.hpp"

namespace velmora::library {

struct MediaWorkersEnv {
  std::shared_ptr<core::UiPoster> poster;
  PictureCaches* caches = nullptr;
  StripsView* strips_view = nullptr;
  ThumbnailsView* thumbnails_view = nullptr;
  std::shared_ptr<settings::SharedStorageLayout> layout;
  std::shared_ptr<const PreviewActivity> activity;
};

class MediaWorkers {
 public:
  // "velmora-thumbs", "velmora-strips", "velmora-proxy", in this order; the first thread that
  // cannot start ends it with the system's text (those already started are stopped again).
  static core::Result<std::unique_ptr<MediaWorkers>, std::string> start(MediaWorkersEnv env);
  ~MediaWorkers() { shutdown(); }

  // The senders the preview worker needs.
  void connect(worker::PublishContext& context) const;
  ProxySlot& proxy_slot() { return *slot_; }
  const core::Sender<worker::StripRequest>& strips() const { return strips_->sender(); }

  void shutdown();

 private:
  std::shared_ptr<ProxySlot> slot_ = std::make_shared<ProxySlot>();
  std::unique_ptr<ThumbnailWorker> thumbnails_;
  std::unique_ptr<StripWorker> strips_;
  std::unique_ptr<ProxyWorker> proxies_;
};

// The inspector's font picker; runs on the UI thread.
class FontFamiliesView {
 public:
  virtual ~FontFamiliesView() = default;
  virtual void set_font_families(std::vector<std::string> families) = 0;
};

struct LibraryWorkersEnv {
  std::shared_ptr<core::UiPoster> poster;
  worker::CommandSender preview;
  std::shared_ptr<cloud::DownloadCache> cache;
  std::shared_ptr<settings::SharedStorageLayout> layout;
  std::function<std::string()> api_base;  // null: cloud_api_base_url
  TemplatesView* templates_view = nullptr;
  AiMediaView* ai_media_view = nullptr;
  TextPresetsView* text_presets_view = nullptr;
  LottieStickersView* lottie_view = nullptr;
  SoundEffectsView* sfx_view = nullptr;
  LutCatalogView* lut_view = nullptr;
  FontFamiliesView* fonts_view = nullptr;
  cloud::SecretStore* secret_store = nullptr;  // null: the Secret Service
  // Read for the font listing; null: compositor::list_system_font_families.
  std::function<std::vector<std::string>()> list_fonts;
};

class LibraryWorkers {
 public:
  static core::Result<std::unique_ptr<LibraryWorkers>, std::string> start(LibraryWorkersEnv env);
  ~LibraryWorkers() { shutdown(); }

  // The registries the wiring's callbacks look ids up in.
  std::shared_ptr<LutRegistry> luts = std::make_shared<LutRegistry>();
  std::shared_ptr<TextPresetRegistry> text_presets = std::make_shared<TextPresetRegistry>();
  std::shared_ptr<LottieRegistry> lottie = std::make_shared<LottieRegistry>();
  std::shared_ptr<TemplateApplyThreads> template_apply = std::make_shared<TemplateApplyThreads>();

  std::unique_ptr<TemplatesWorker> templates;
  std::unique_ptr<AiMediaWorker> ai_media;
  std::unique_ptr<TextPresetsWorker> text_presets_worker;
  std::unique_ptr<LottieCatalogWorker> lottie_worker;
  std::unique_ptr<SfxWorker> sfx;
  std::unique_ptr<LutCatalogWorker> lut_worker;

  // Every thread asked to stop at once, then each joined; the apply threads last.
  void shutdown();

 private:
  std::thread fonts_;
};

}  // namespace velmora::library
