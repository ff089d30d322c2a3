// The proxy worker on real media: a real H.264 proxy made through the renderer and the encoder,
// reuse by key, sweeping, pacing, the layout lock, and replaced file versions.

#include <utime.h>

#include "fixture.hpp"
#include "velmora/library/proxy.hpp"
#include "velmora/media/probe.hpp"

namespace velmora::library {
namespace {

using namespace testing;

struct ProxyRig {
  Storage storage;
  std::shared_ptr<PreviewActivity> activity = std::make_shared<PreviewActivity>();
  std::shared_ptr<ProxySlot> slot = std::make_shared<ProxySlot>();
  std::optional<core::Sender<worker::PreviewCommand>> wired_later;
  core::Receiver<worker::PreviewCommand> commands;
  std::unique_ptr<ProxyWorker> worker;

  explicit ProxyRig(bool wire = true) : commands(make_commands(wire)) {
    worker = std::move(*spawn_proxy_worker(ProxyWorkerEnv{storage.layout, slot, activity}));
  }
  core::Receiver<worker::PreviewCommand> make_commands(bool wire) {
    auto [tx, rx] = core::channel<worker::PreviewCommand>();
    if (wire) slot->set(tx);
    else wired_later.emplace(std::move(tx));
    return std::move(rx);
  }
  void request(const fs::path& path, std::uint32_t w, std::uint32_t h, std::uint64_t media = 7) {
    ASSERT_TRUE(worker->sender().send(worker::ProxyRequest{path, models::MediaId(media), w, h}));
  }
  std::optional<worker::cmd::ProxyReady> ready(std::chrono::milliseconds limit = 120s) {
    auto c = recv_within(commands, limit);
    if (!c) return std::nullopt;
    const auto* r = std::get_if<worker::cmd::ProxyReady>(&c->value);
    if (r == nullptr) return std::nullopt;
    return *r;
  }
  fs::path folder() const { return storage.cache(settings::CacheId::Proxies); }
};

TEST(ProxyWorker, FourKClipGetsA960ProxyAndTheWorkerIsTold) {
  VELMORA_NEEDS_GPU();
  ProxyRig rig;
  const fs::path src = rig.storage.dir / "uhd.mp4";
  ASSERT_TRUE(make_video(src, 3840, 2160, 1.0));
  core::LogCapture log;
  rig.request(src, 3840, 2160);
  auto ready = rig.ready();
  ASSERT_TRUE(ready);
  EXPECT_EQ(ready->media, models::MediaId(7));
  EXPECT_EQ(ready->source, src);
  EXPECT_EQ(ready->proxy.parent_path(), rig.folder());
  EXPECT_EQ(ready->proxy.filename().string().size(), 20U);  // 16 hex digits + ".mp4"
  auto probe = media::probe_media_file(ready->proxy.string());
  ASSERT_TRUE(probe) << probe.error().display();
  EXPECT_EQ(probe->width, 960U);
  EXPECT_EQ(probe->height, 540U);
  EXPECT_FALSE(probe->has_audio);
  EXPECT_EQ(probe->duration, 29);  // one frame shorter than the source
  EXPECT_TRUE(log.contains("proxy generation started"));
  EXPECT_TRUE(log.contains("proxy generated"));
  // A key frame at least every 15 frames.
  const std::string flags =
      capture("ffprobe -v error -select_streams v -show_entries packet=flags -of csv=p=0 '" + ready->proxy.string() + "'");
  std::size_t since_key = 0;
  std::size_t packets = 0;
  for (std::size_t at = 0; at < flags.size(); at = flags.find('\n', at) + 1, ++packets) {
    since_key = flags[at] == 'K' ? 0 : since_key + 1;
    EXPECT_LT(since_key, 15U) << "packet " << packets;
    if (flags.find('\n', at) == std::string::npos) break;
  }
  EXPECT_EQ(packets, 29U);

  // Unchanged: found on disk, delivered again, nothing encoded.
  log.clear();
  rig.request(src, 3840, 2160);
  auto again = rig.ready();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->proxy, ready->proxy);
  EXPECT_TRUE(log.contains("proxy already on disk"));
  EXPECT_FALSE(log.contains("proxy generation started"));
}

TEST(ProxyWorker, SmallMediaAndMissingFilesAreDroppedSilently) {
  VELMORA_NEEDS_GPU();
  ProxyRig rig;
  const fs::path src = rig.storage.dir / "wide.mp4";
  ASSERT_TRUE(make_video(src, 1922, 1080, 0.2));
  core::LogCapture log;
  rig.request(src, 1920, 1080, 1);                    // not larger than 1920: no proxy
  rig.request(src, 1080, 1920, 2);
  rig.request(rig.storage.dir / "gone.mp4", 4000, 3000, 3);  // no metadata: no log
  rig.request(src, 1922, 1080, 4);
  auto ready = rig.ready();
  ASSERT_TRUE(ready);
  EXPECT_EQ(ready->media, models::MediaId(4));  // the first delivery is the large one
  for (const auto& r : log.records()) EXPECT_NE(r.level, core::LogLevel::Error) << r.message;
}

TEST(ProxyWorker, LeftoverPartialsAreSweptAndStillImagesFail) {
  VELMORA_NEEDS_GPU();
  ProxyRig rig;
  test_support::write_file(rig.folder() / "00000000000000aa.part.mp4", "torn");
  const fs::path still = rig.storage.dir / "big.png";
  ASSERT_TRUE(make_still(still, 64, 64));
  core::LogCapture log;
  rig.request(still, 4000, 3000);
  ASSERT_TRUE(wait_for_log(log, "proxy generation failed: still image needs no proxy"));
  EXPECT_FALSE(fs::exists(rig.folder() / "00000000000000aa.part.mp4"));
  EXPECT_FALSE(rig.ready(200ms));
}

TEST(ProxyWorker, ATouchedSourceGetsANewProxyAndTheOldOneGoes) {
  VELMORA_NEEDS_GPU();
  ProxyRig rig;
  const fs::path src = rig.storage.dir / "clip.mp4";
  ASSERT_TRUE(make_video(src, 1922, 1080, 0.2));
  rig.request(src, 1922, 1080);
  auto first = rig.ready();
  ASSERT_TRUE(first);
  ASSERT_EQ(::utime(src.c_str(), nullptr), 0);  // a new modification time: a new file version
  struct utimbuf later {};
  later.actime = later.modtime = ::time(nullptr) + 100;
  ASSERT_EQ(::utime(src.c_str(), &later), 0);
  rig.request(src, 1922, 1080);
  auto second = rig.ready();
  ASSERT_TRUE(second);
  EXPECT_NE(second->proxy, first->proxy);
  EXPECT_TRUE(fs::exists(second->proxy));
  EXPECT_FALSE(fs::exists(first->proxy));
}

TEST(ProxyWorker, AProxyMadeBeforeWiringIsKeptAndDeliveredNextTime) {
  VELMORA_NEEDS_GPU();
  ProxyRig rig(false);
  const fs::path src = rig.storage.dir / "early.mp4";
  ASSERT_TRUE(make_video(src, 1922, 1080, 0.2));
  core::LogCapture log;
  rig.request(src, 1922, 1080);
  ASSERT_TRUE(wait_for_log(log, "proxy finished before the preview worker wired up"));
  rig.slot->set(*rig.wired_later);
  rig.request(src, 1922, 1080);
  auto ready = rig.ready();
  ASSERT_TRUE(ready);
  EXPECT_TRUE(log.contains("proxy already on disk"));
}

TEST(ProxyWorker, HeldBackWhilePlayingWithoutHoldingTheLayoutLock) {
  VELMORA_NEEDS_GPU();
  ProxyRig rig;
  const fs::path src = rig.storage.dir / "paced.mp4";
  ASSERT_TRUE(make_video(src, 1922, 1080, 0.2));
  core::LogCapture log;
  rig.activity->playing = true;
  rig.request(src, 1922, 1080);
  ASSERT_TRUE(wait_for_log(log, "proxy generation started"));
  EXPECT_FALSE(rig.ready(400ms));  // no progress while playback runs

  // A cache relocation does not wait for the paused encode; the proxy then lands in the new
  // folder, made again there.
  const fs::path moved = rig.storage.dir / "moved-proxies";
  {
    auto guard = settings::storage_layout_write(*rig.storage.layout);
    ASSERT_TRUE(settings::storage_layout_set_override(guard.layout, settings::CacheId::Proxies, moved));
    ++guard.generation;
  }
  rig.activity->playing = false;
  auto ready = rig.ready();
  ASSERT_TRUE(ready);
  EXPECT_EQ(ready->proxy.parent_path(), moved);
  EXPECT_TRUE(log.contains("proxy cache moved while the proxy was written"));
}

TEST(ProxyWorker, ShutdownEndsAPausedEncodeAndLeavesNoPartialFile) {
  VELMORA_NEEDS_GPU();
  ProxyRig rig;
  const fs::path src = rig.storage.dir / "long.mp4";
  ASSERT_TRUE(make_video(src, 1922, 1080, 0.2));
  core::LogCapture log;
  rig.activity->playing = true;
  rig.request(src, 1922, 1080);
  ASSERT_TRUE(wait_for_log(log, "proxy generation started"));
  rig.worker->shutdown();
  EXPECT_EQ(test_support::list_names(rig.folder()), "");
}

}  // namespace
}  // namespace velmora::library
