// The gesture callbacks to preview worker commands, one table.

#include "velmora/bridge/transform_commands.hpp"

#include <QString>
#include <QVariantMap>
#include <array>
#include <string>
#include <string_view>

namespace velmora::bridge {

namespace {

namespace cmd = worker::cmd;
using Args = QVariantList;
using Made = std::optional<worker::PreviewCommand>;

std::string text(const Args& a, qsizetype i) { return a.value(i).toString().toStdString(); }
std::int64_t integer(const Args& a, qsizetype i) { return a.value(i).toLongLong(); }

struct Route {
  std::string_view global;
  std::string_view callback;
  Made (*command)(const Args& args);
};

constexpr std::array kRoutes = {
    Route{"ProjectState", "begin_transform_gesture",
          [](const Args& a) -> Made { return cmd::BeginTransformGesture{text(a, 0), integer(a, 1)}; }},
    Route{"ProjectState", "transform_override",
          [](const Args& a) -> Made {
            return cmd::TransformOverride{text(a, 0), integer(a, 1), transform_values_of(a.value(2))};
          }},
    Route{"ProjectState", "set_transform",
          [](const Args& a) -> Made { return cmd::SetTransform{text(a, 0), integer(a, 1), transform_values_of(a.value(2))}; }},
    Route{"ProjectState", "end_transform_gesture", [](const Args&) -> Made { return cmd::EndTransformGesture{}; }},
};

}  // namespace

models::TransformValues transform_values_of(const QVariant& values) {
  const QVariantMap m = values.toMap();
  models::TransformValues t;
  const auto read = [&m](const char* name, float& into) {
    const QVariant v = m.value(QString::fromLatin1(name));
    if (v.isValid()) into = v.toFloat();
  };
  read("position_x", t.position_x);
  read("position_y", t.position_y);
  read("anchor_x", t.anchor_x);
  read("anchor_y", t.anchor_y);
  read("scale", t.scale);
  read("rotation", t.rotation);
  read("opacity", t.opacity);
  return t;
}

std::optional<worker::PreviewCommand> transform_command_for(const UiCall& call) {
  const std::string global = call.global.toStdString();
  const std::string callback = call.callback.toStdString();
  for (const Route& r : kRoutes) {
    if (r.global == global && r.callback == callback) return r.command(call.args);
  }
  return std::nullopt;
}

void TransformCommandPort::call(const UiCall& call) {
  std::optional<worker::PreviewCommand> command = transform_command_for(call);
  if (command) (void)sender_.send(std::move(*command));
}

}  // namespace velmora::bridge
