#include <gtest/gtest.h>

#include "velmora/bridge/callback_router.hpp"
#include "velmora/wiring/preview_port.hpp"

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

class PreviewPortTest : public ::testing::Test {
 protected:
  bridge::UiGlobals g;
  AnsweringPicker picker;
  double scale = 2.0;
  std::pair<worker::CommandSender, worker::CommandReceiver> channel = core::channel<worker::PreviewCommand>();
  PreviewPort port{g, channel.first, picker, [this] { return scale; }};
  bridge::CallbackRouter project{g.project_state(), port};
  bridge::CallbackRouter drop{g.drop_target_state(), port};

  template <class C>
  C next() {
    auto got = channel.second.try_recv();
    EXPECT_TRUE(got);
    return std::get<C>(std::move(got).value().value);
  }
  bool idle() { return !channel.second.try_recv(); }
};

TEST_F(PreviewPortTest, FramesAndHistory) {
  Q_EMIT g.project_state().request_frame(12);
  EXPECT_EQ(next<cmd::RenderFrame>().tick, 12);
  Q_EMIT g.project_state().playhead_moved(40);
  EXPECT_EQ(next<cmd::RenderFrame>().tick, 40);
  g.timeline_state().set_playhead(77);
  Q_EMIT g.project_state().preview_playhead_frame();
  EXPECT_EQ(next<cmd::RenderFrame>().tick, 77);
  Q_EMIT g.project_state().refresh_frame(5);
  EXPECT_EQ(next<cmd::RefreshFrame>().tick, 5);
  Q_EMIT g.project_state().toggle_main_track_magnet(false);
  EXPECT_FALSE(next<cmd::ToggleMainTrackMagnet>().enabled);
  Q_EMIT g.project_state().undo();
  (void)next<cmd::Undo>();
  Q_EMIT g.project_state().redo();
  (void)next<cmd::Redo>();
  Q_EMIT g.project_state().new_project();  // the session's, not the worker's
  EXPECT_TRUE(idle());
}

TEST(DevicePixels, RoundsHalvesAwayFromZeroAndClamps) {
  EXPECT_EQ(device_pixels(100.5, 2.0), 201u);
  EXPECT_EQ(device_pixels(50.25, 2.0), 101u);  // 100.5
  EXPECT_EQ(device_pixels(-3, 2.0), 0u);
  EXPECT_EQ(device_pixels(1e12, 1.0), 4294967295u);
}

TEST_F(PreviewPortTest, ViewportSizesAreSentInDevicePixels) {
  Q_EMIT g.drop_target_state().preview_viewport_resized(100.5, 50.25);
  const auto size = next<cmd::SetViewportSize>();
  EXPECT_EQ(size.width, 201u);
  EXPECT_EQ(size.height, 101u);
}

TEST_F(PreviewPortTest, DialogsAskFirstAndSendWhatWasChosen) {
  Q_EMIT g.project_state().open_import_dialog();
  EXPECT_TRUE(idle());  // cancelled
  picker.answer = {"/m/a.mp4", "/m/b.wav"};
  Q_EMIT g.project_state().open_import_dialog();
  EXPECT_EQ(next<cmd::ImportMedia>().path, "/m/a.mp4");
  EXPECT_EQ(next<cmd::ImportMedia>().path, "/m/b.wav");
  picker.answer = {"/m"};
  Q_EMIT g.project_state().relink_folder();
  EXPECT_EQ(next<cmd::RelinkFolder>().folder, "/m");
  EXPECT_EQ(picker.requests.back().kind, bridge::FilePickRequest::Kind::Folder);
}

}  // namespace
}  // namespace velmora::wiring
