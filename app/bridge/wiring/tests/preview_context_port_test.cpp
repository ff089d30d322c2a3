#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "velmora/bridge/callback_router.hpp"
#include "velmora/wiring/preview_context_port.hpp"

namespace velmora::wiring {
namespace {

namespace cmd = worker::cmd;

struct AnsweringPicker final : bridge::FilePicker {
  QStringList answer;
  std::vector<bridge::FilePickRequest> requests;
  void pick(const bridge::FilePickRequest& request, std::function<void(QStringList)> done) override {
    requests.push_back(request);
    done(answer);
  }
};

class PreviewContextPortTest : public ::testing::Test {
 protected:
  bridge::UiGlobals g;
  AnsweringPicker picker;
  double scale = 2.0;
  std::pair<worker::CommandSender, worker::CommandReceiver> channel = core::channel<worker::PreviewCommand>();
  PreviewContextPort port{g, channel.first, picker, [this] { return scale; }};
  bridge::CallbackRouter project{g.project_state(), port};
  bridge::CallbackRouter drop{g.drop_target_state(), port};
  bridge::CallbackRouter export_dialog{g.export_dialog_state(), port};

  template <class C>
  C next() {
    auto got = channel.second.try_recv();
    EXPECT_TRUE(got);
    return std::get<C>(std::move(got).value().value);
  }
  bool idle() { return !channel.second.try_recv(); }
};

TEST_F(PreviewContextPortTest, TheFrameAtThePlayheadReadsTheUi) {
  g.timeline_state().set_playhead(77);
  Q_EMIT g.project_state().preview_playhead_frame();
  EXPECT_EQ(next<cmd::RenderFrame>().tick, 77);
  Q_EMIT g.project_state().request_frame(5);  // the plain port's, not this one's
  Q_EMIT g.project_state().new_project();     // the session's
  EXPECT_TRUE(idle());
}

TEST(DevicePixels, RoundsHalvesAwayFromZeroAndClamps) {
  EXPECT_EQ(device_pixels(100.5, 2.0), 201u);
  EXPECT_EQ(device_pixels(50.25, 2.0), 101u);  // 100.5
  EXPECT_EQ(device_pixels(-3, 2.0), 0u);
  EXPECT_EQ(device_pixels(1e12, 1.0), 4294967295u);
}

TEST_F(PreviewContextPortTest, ViewportSizesAreSentInDevicePixels) {
  Q_EMIT g.drop_target_state().preview_viewport_resized(100.5, 50.25);
  const auto size = next<cmd::SetViewportSize>();
  EXPECT_EQ(size.width, 201u);
  EXPECT_EQ(size.height, 101u);
}

TEST_F(PreviewContextPortTest, DialogsAskFirstAndSendWhatWasChosen) {
  QTemporaryDir dir;
  const QString a = dir.filePath("a.mp4");
  const QString b = dir.filePath("b.wav");
  for (const QString& f : {a, b}) {
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  Q_EMIT g.project_state().open_import_dialog();
  EXPECT_TRUE(idle());  // cancelled
  ASSERT_EQ(picker.requests.size(), 1u);
  EXPECT_EQ(picker.requests[0].kind, bridge::FilePickRequest::Kind::OpenFiles);
  EXPECT_TRUE(picker.requests[0].title.isEmpty());
  EXPECT_EQ(picker.requests[0].name_filters,
            (QStringList{"Media (*.mp4 *.mov *.mkv *.webm *.m4v *.mp3 *.wav *.m4a *.aac *.flac *.ogg *.png *.jpg *.jpeg *.webp)",
                         "Video (*.mp4 *.mov *.mkv *.webm *.m4v)", "Audio (*.mp3 *.wav *.m4a *.aac *.flac *.ogg)",
                         "Images (*.png *.jpg *.jpeg *.webp)"}));
  picker.answer = {a, b};
  Q_EMIT g.project_state().open_import_dialog();
  EXPECT_EQ(next<cmd::ImportMedia>().path, a.toStdString());  // in the dialog's order
  EXPECT_EQ(next<cmd::ImportMedia>().path, b.toStdString());
  picker.answer = {"/m"};
  Q_EMIT g.project_state().relink_folder();
  EXPECT_EQ(next<cmd::RelinkFolder>().folder, "/m");
  EXPECT_EQ(picker.requests.back().kind, bridge::FilePickRequest::Kind::Folder);
  picker.answer = {b};
  Q_EMIT g.project_state().relink_media("7");
  EXPECT_EQ(picker.requests.back().kind, bridge::FilePickRequest::Kind::OpenFile);
  const auto relink = next<cmd::RelinkMedia>();
  EXPECT_EQ(relink.media, "7");
  EXPECT_EQ(relink.path, b.toStdString());
}

TEST_F(PreviewContextPortTest, FifosAndDevicesAreRefusedWithTheirReason) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("pipe.mp4");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString file = dir.filePath("ok.mp4");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  picker.answer = {fifo, "/dev/zero", file};
  Q_EMIT g.project_state().open_import_dialog();
  EXPECT_EQ(next<cmd::ImportMedia>().path, file.toStdString());  // only the regular file
  EXPECT_TRUE(idle());
  const QString message = g.project_state().project_message();
  EXPECT_TRUE(message.contains(fifo + "\": it is not a regular file")) << message.toStdString();
  EXPECT_TRUE(message.contains("/dev/zero")) << message.toStdString();
  picker.answer = {fifo};
  Q_EMIT g.project_state().relink_media("7");
  EXPECT_TRUE(idle());
}

TEST_F(PreviewContextPortTest, RelinkingOneMediaSendsTheChosenFileForIt) {
  Q_EMIT g.project_state().relink_media("4");
  EXPECT_TRUE(idle());  // cancelled
  EXPECT_EQ(picker.requests.back().kind, bridge::FilePickRequest::Kind::OpenFile);
  EXPECT_EQ(picker.requests.back().name_filters.size(), 4);
  EXPECT_TRUE(picker.requests.back().title.isEmpty());
  QTemporaryDir dir;
  const QString found = dir.filePath("found.mp4");
  {
    QFile f(found);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  picker.answer = {found, dir.filePath("second.mp4")};  // one file is relinked
  Q_EMIT g.project_state().relink_media("4");
  const auto relink = next<cmd::RelinkMedia>();
  EXPECT_EQ(relink.media, "4");
  EXPECT_EQ(relink.path, found.toStdString());
  EXPECT_TRUE(idle());
}

TEST_F(PreviewContextPortTest, TheExportDestinationIsChosenInASaveDialog) {
  QTemporaryDir dir;
  auto& state = g.export_dialog_state();
  state.set_export_destination(dir.filePath("trip.mp4"));
  Q_EMIT state.choose_export_destination();  // cancelled: nothing changes
  ASSERT_EQ(picker.requests.size(), 1u);
  EXPECT_EQ(picker.requests[0].kind, bridge::FilePickRequest::Kind::SaveFile);
  EXPECT_EQ(picker.requests[0].name_filters, QStringList{"MP4 video (*.mp4)"});
  EXPECT_EQ(picker.requests[0].start_folder, dir.path());
  EXPECT_EQ(picker.requests[0].suggested_name, "trip.mp4");
  EXPECT_EQ(state.export_destination(), dir.filePath("trip.mp4"));
  // A folder that does not exist is not offered; a destination without a file name suggests
  // "untitled.mp4".
  state.set_export_destination("/no/such/folder/");
  picker.answer = {dir.filePath("out.mov")};
  Q_EMIT state.choose_export_destination();
  EXPECT_TRUE(picker.requests.back().start_folder.isEmpty());
  EXPECT_EQ(picker.requests.back().suggested_name, "untitled.mp4");
  EXPECT_EQ(state.export_destination(), dir.filePath("out.mov"));  // the extension as chosen
  EXPECT_TRUE(idle());
}

TEST_F(PreviewContextPortTest, LibraryCatalogueDropsBecomeGeneratedClips) {
  Q_EMIT g.project_state().drop_import_files("rect", "", 90, 1, 120);
  const auto shape = next<cmd::DropGenerated>();
  EXPECT_EQ(shape.generator.kind(), models::GeneratorKind::Shape);
  EXPECT_EQ(shape.track, "");
  EXPECT_EQ(shape.start, 90);
  EXPECT_EQ(shape.lane, 1);
  EXPECT_EQ(shape.duration, 120);
  Q_EMIT g.project_state().drop_import_files("text-preset:bold", "", 0, 0, 72);  // nothing loaded
  EXPECT_TRUE(idle());
  library::TextPresetRegistry presets;
  library::TextPreset bold;
  bold.id = "bold";
  presets.replace({{"bold", bold}});
  port.set_catalogues({&presets, nullptr});
  Q_EMIT g.project_state().drop_import_files("text-preset:bold", "", 0, 0, 72);
  EXPECT_EQ(next<cmd::DropGenerated>().generator.kind(), models::GeneratorKind::Text);
  port.set_catalogues({});
}

}  // namespace
}  // namespace velmora::wiring
