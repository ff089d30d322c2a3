#pragma once
// The program's FilePicker: Qt Quick's FileDialog (the platform's own dialog where there is one),
// made afresh for each request and shown over the main window without blocking it.

#include <QPointer>
#include <QWindow>

#include "velmora/bridge/ports.hpp"

class QQmlEngine;

namespace velmora::wiring {

class QuickFilePicker final : public bridge::FilePicker {
 public:
  QuickFilePicker(QQmlEngine& engine, QWindow* parent) : engine_(engine), parent_(parent) {}

  void pick(const bridge::FilePickRequest& request, std::function<void(QStringList paths)> done) override;

 private:
  QQmlEngine& engine_;
  QPointer<QWindow> parent_;
};

}  // namespace velmora::wiring
