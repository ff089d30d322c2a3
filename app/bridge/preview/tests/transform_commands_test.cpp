#include "velmora/bridge/transform_commands.hpp"

#include <gtest/gtest.h>

#include <QVariantMap>

namespace velmora::bridge {
namespace {

namespace cmd = worker::cmd;

UiCall project_call(const char* callback, QVariantList args) {
  return UiCall{QStringLiteral("ProjectState"), QString::fromLatin1(callback), std::move(args)};
}

QVariantMap values_map() {
  return {{"position_x", 0.25}, {"position_y", -0.5}, {"anchor_x", 0.1}, {"anchor_y", 0.9},
          {"scale", 1.5},       {"rotation", 45},     {"opacity", 0.75}};
}

const models::TransformValues kValues{0.25f, -0.5f, 0.1f, 0.9f, 1.5f, 45.0f, 0.75f};

TEST(TransformCommands, EachGestureCallbackBecomesItsCommand) {
  const auto begin = transform_command_for(project_call("begin_transform_gesture", {"42", 120}));
  ASSERT_TRUE(begin.has_value());
  const auto* b = std::get_if<cmd::BeginTransformGesture>(&begin->value);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->clip, "42");
  EXPECT_EQ(b->tick, 120);

  const auto live = transform_command_for(project_call("transform_override", {"42", 120, values_map()}));
  ASSERT_TRUE(live.has_value());
  const auto* o = std::get_if<cmd::TransformOverride>(&live->value);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->clip, "42");
  EXPECT_EQ(o->tick, 120);
  EXPECT_EQ(o->transform, kValues);

  const auto commit = transform_command_for(project_call("set_transform", {"7", -3, values_map()}));
  ASSERT_TRUE(commit.has_value());
  const auto* s = std::get_if<cmd::SetTransform>(&commit->value);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->clip, "7");
  EXPECT_EQ(s->tick, -3);
  EXPECT_EQ(s->transform, kValues);

  const auto end = transform_command_for(project_call("end_transform_gesture", {}));
  ASSERT_TRUE(end.has_value());
  EXPECT_TRUE(std::holds_alternative<cmd::EndTransformGesture>(end->value));
}

TEST(TransformCommands, OtherCallsAndMissingFields) {
  EXPECT_FALSE(transform_command_for(project_call("split_clip", {"1", 2})).has_value());
  EXPECT_FALSE(transform_command_for(UiCall{"TimelineState", "set_transform", {}}).has_value());
  // Missing fields keep the model's defaults; a value that is no object is all defaults.
  EXPECT_EQ(transform_values_of(QVariantMap{{"scale", 2}}), (models::TransformValues{0, 0, 0.5f, 0.5f, 2, 0, 1}));
  EXPECT_EQ(transform_values_of(QVariant(3)), models::TransformValues{});
}

TEST(TransformCommands, ThePortSendsToTheWorker) {
  auto [tx, rx] = core::channel<worker::PreviewCommand>();
  TransformCommandPort port(std::move(tx));
  port.call(project_call("split_clip", {"1", 2}));
  port.call(project_call("set_transform", {"7", 3, values_map()}));
  auto got = rx.try_recv();
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->index(), worker::kCommandIndex<cmd::SetTransform>);
  EXPECT_FALSE(rx.try_recv().has_value());
}

}  // namespace
}  // namespace velmora::bridge
