#pragma once
// Turns a QML dialog's accepted() and rejected() signals into one call of `finish`, then goes
// with the dialog.

#include <QObject>
#include <functional>

namespace velmora::wiring {

class DialogWatcher final : public QObject {
  Q_OBJECT

 public:
  DialogWatcher(QObject* dialog, std::function<void(bool accepted)> finish)
      : QObject(dialog), finish_(std::move(finish)) {
    connect(dialog, SIGNAL(accepted()), this, SLOT(on_accepted()));
    connect(dialog, SIGNAL(rejected()), this, SLOT(on_rejected()));
  }

 private Q_SLOTS:
  void on_accepted() { done(true); }
  void on_rejected() { done(false); }

 private:
  void done(bool accepted) {
    if (!finish_) return;
    auto finish = std::move(finish_);
    finish_ = nullptr;
    finish(accepted);
  }
  std::function<void(bool)> finish_;
};

}  // namespace velmora::wiring
