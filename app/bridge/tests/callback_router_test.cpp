#include "velmora/bridge/callback_router.hpp"

#include <QMetaMethod>
#include <gtest/gtest.h>

#include "velmora/bridge/ui_globals.hpp"
#include "velmora/ui_testing/recording_port.hpp"

namespace velmora::bridge {
namespace {

TEST(CallbackRouter, AnInvokedCallbackReachesThePortWithItsNameAndArguments) {
  UiGlobals g;
  ui_testing::RecordingPort worker;
  const auto routers = route_all_callbacks(g, worker);
  Q_EMIT g.project_state().split_clip(QStringLiteral("7"), 42);
  Q_EMIT g.assistant_state().submit_prompt(QStringLiteral("make it shorter"));
  Q_EMIT g.canvas_dialog_state().set_canvas(2, QColor(10, 20, 30, 128));
  ASSERT_EQ(worker.recorded().size(), 3u);
  const UiCall& split = worker.recorded()[0];
  EXPECT_EQ(split.global, QStringLiteral("ProjectState"));
  EXPECT_EQ(split.callback, QStringLiteral("split_clip"));
  EXPECT_EQ(split.args, (QVariantList{QStringLiteral("7"), 42}));
  EXPECT_EQ(worker.recorded()[1].callback, QStringLiteral("submit_prompt"));
  EXPECT_EQ(worker.recorded()[2].args.at(1).value<QColor>(), QColor(10, 20, 30, 128));
}

TEST(CallbackRouter, ChangeNotificationsAreNotCallbacks) {
  UiGlobals g;
  ui_testing::RecordingPort worker;
  const auto routers = route_all_callbacks(g, worker);
  g.timeline_state().set_playhead(5);
  g.app_shell_state().set_launch_visible(false);
  EXPECT_TRUE(worker.recorded().empty());
}

TEST(CallbackRouter, RoutesEveryDeclaredCallbackOfAGlobal) {
  UiGlobals g;
  ui_testing::RecordingPort worker;
  CallbackRouter router(g.project_state(), worker);
  const QStringList routed = router.callbacks();
  EXPECT_EQ(routed.size(), 40);  // the project edits of the canonical table
  EXPECT_TRUE(routed.contains(QStringLiteral("undo")));
  EXPECT_TRUE(routed.contains(QStringLiteral("set_track_flag")));
  EXPECT_FALSE(routed.contains(QStringLiteral("can_undo_changed")));
}

TEST(CallbackRouter, ACallbackWithoutAPortIsANoOp) {
  UiGlobals g;
  // Before the wiring connects anything, raising a callback changes nothing.
  Q_EMIT g.project_state().undo();
  EXPECT_FALSE(g.project_state().can_undo());
}

}  // namespace
}  // namespace velmora::bridge
