// FilmstripState's tile callbacks with the real strip worker on generated media: a first ask
// finds nothing cached and sends the misses; once the worker's tiles arrive the revision rises
// and the same ask gives the pictures, placed along the clip.
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "velmora/bridge/qt_ui_poster.hpp"
#include "velmora/bridge/timeline_rows.hpp"
#include "velmora/library/media_naming.hpp"
#include "velmora/render/renderer.hpp"
#include "velmora/test_support/files.hpp"
#include "velmora/wiring/strip_tiles_link.hpp"

namespace velmora::wiring {
namespace {

namespace fs = std::filesystem;

bool ffmpeg(const std::string& input, const fs::path& out) {
  return std::system(("ffmpeg -v error -y " + input + " '" + out.string() + "'").c_str()) == 0;
}

struct Rig {
  test_support::TempDir dir{"strip-tiles"};
  StripsViewForward view;
  bridge::UiGlobals globals;
  library::PictureCaches caches;
  std::map<models::MediaId, fs::path> files;
  std::unique_ptr<library::StripWorker> worker;
  std::unique_ptr<StripTilesLink> link;

  Rig() {
    QObject* target = &globals.filmstrip_state();
    auto poster = std::make_shared<bridge::QtUiPoster>(target);
    worker = std::move(*library::spawn_strip_worker(
        library::StripWorkerEnv{poster, &caches, &view, std::make_shared<library::PreviewActivity>()}));
    link = std::make_unique<StripTilesLink>(globals, caches, worker->sender(), [this](models::MediaId m) {
      const auto it = files.find(m);
      return it == files.end() ? std::uint64_t{0} : library::media_file_version(it->second);
    });
    view.link = link.get();
  }
  ~Rig() {
    worker.reset();
    view.link = nullptr;
    link.reset();
  }

  void add(std::uint64_t id, const fs::path& path) {
    files[models::MediaId(id)] = path;
    ASSERT_TRUE(worker->sender().send(worker::StripRegister{models::MediaId(id), path}));
  }

  // 2 s of a clip at 30 fps, 0.5 px a tick (15 px a second): 8 s steps, so the ask covers one.
  QVariantList ask(bool waveform, const QString& media) {
    bridge::FilmstripState& s = globals.filmstrip_state();
    return waveform ? s.waveform_tiles(media, 0.0, 60, 30, 1, 1.0, 0.5, 0, 0)
                    : s.filmstrip_tiles(media, 0.0, 60, 30, 1, 1.0, 0.5, 0, 0);
  }

  // The first ask misses and sends; the delivery raises the revision and the same ask hits.
  QVariantList tiles_when_ready(bool waveform, const QString& media) {
    const int before = globals.filmstrip_state().strip_revision();
    const QVariantList first = ask(waveform, media);
    EXPECT_TRUE(first.isEmpty() || first[0].value<bridge::TimelineStripTile>().image.isNull());
    EXPECT_TRUE(QTest::qWaitFor([&] { return globals.filmstrip_state().strip_revision() > before; }, 60000));
    return ask(waveform, media);
  }
};

TEST(StripTilesLink, WaveformTilesOfAGeneratedTone) {
  Rig rig;
  const fs::path tone = rig.dir / "tone.wav";
  ASSERT_TRUE(ffmpeg("-f lavfi -i sine=frequency=440:sample_rate=48000:duration=2 -ac 2", tone));
  rig.add(5, tone);
  const QVariantList tiles = rig.tiles_when_ready(true, QStringLiteral("5"));
  ASSERT_EQ(tiles.size(), 1);
  const auto tile = tiles[0].value<bridge::TimelineStripTile>();
  EXPECT_EQ(tile.image.width(), static_cast<int>(library::kWaveformWidth));
  EXPECT_DOUBLE_EQ(tile.x, 0.0);
  EXPECT_DOUBLE_EQ(tile.width, 8 * 15.0);
  // Sound is drawn: the middle row of the first bars is not transparent.
  EXPECT_GT(qAlpha(tile.image.pixel(1, tile.image.height() / 2)), 0);
}

TEST(StripTilesLink, FilmstripFramesOfAGeneratedVideo) {
  if (!render::renderer_new().has_value()) GTEST_SKIP() << "no Vulkan device: rendering tests skipped";
  Rig rig;
  const fs::path video = rig.dir / "v.mp4";
  ASSERT_TRUE(ffmpeg("-f lavfi -i testsrc=size=160x90:rate=30:duration=2 -c:v libx264 -preset ultrafast -pix_fmt yuv420p",
                     video));
  rig.add(6, video);
  const QVariantList tiles = rig.tiles_when_ready(false, QStringLiteral("6"));
  ASSERT_EQ(tiles.size(), 1);
  const auto tile = tiles[0].value<bridge::TimelineStripTile>();
  EXPECT_EQ(tile.image.width(), static_cast<int>(library::kFilmstripWidth));
  EXPECT_EQ(tile.image.height(), static_cast<int>(library::kFilmstripHeight));
}

TEST(StripTilesLink, NothingForBadMediaOrZoomAndTheRevisionRises) {
  Rig rig;
  EXPECT_TRUE(rig.ask(false, QStringLiteral("x1")).isEmpty());
  EXPECT_TRUE(rig.globals.filmstrip_state().filmstrip_tiles(QStringLiteral("5"), 0, 60, 30, 1, 1, 0, 0, 0).isEmpty());
  const int before = rig.globals.filmstrip_state().strip_revision();
  rig.link->bump_strip_revision();
  EXPECT_EQ(rig.globals.filmstrip_state().strip_revision(), before + 1);
}

}  // namespace
}  // namespace velmora::wiring
