#include <gtest/gtest.h>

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

TEST_F(PreviewContextPortTest, RelinkingOneMediaSendsTheChosenFileForIt) {
  Q_EMIT g.project_state().relink_media("4");
  EXPECT_TRUE(idle());  // cancelled
  EXPECT_EQ(picker.requests.back().kind, bridge::FilePickRequest::Kind::OpenFile);
  EXPECT_EQ(picker.requests.back().name_filters.size(), 4);
  picker.answer = {"/m/found.mp4"};
  Q_EMIT g.project_state().relink_media("4");
  const auto relink = next<cmd::RelinkMedia>();
  EXPECT_EQ(relink.media, "4");
  EXPECT_EQ(relink.path, "/m/found.mp4");
}

}  // namespace
}  // namespace velmora::wiring
