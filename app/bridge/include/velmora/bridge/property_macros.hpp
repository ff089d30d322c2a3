#pragma once
// One line per member of a UI global. moc expands these macros, so each line declares a full
// Q_PROPERTY with its getter, setter and change signal, and the class body reads as the table of
// its members:
//
//   class TimelineState : public QObject {
//     Q_OBJECT
//     VELMORA_PROPERTY(int, playhead, 0)
//     VELMORA_LIST(ProjectCardRow, projects)
//
// A setter stores the value and emits `<name>_changed` only when the value differs, so writing an
// equal value from QML or C++ runs no change handler. Names are the canonical snake_case names.

#include <QImage>
#include <QObject>
#include <cmath>

#include "velmora/bridge/row_model.hpp"

namespace velmora::bridge {

template <class T>
bool same_value(const T& a, const T& b) {
  return a == b;
}
// A NaN never equals itself, so writing NaN always notifies (as the toolkit's float comparison).
inline bool same_value(double a, double b) { return a == b; }
// Frames are compared by identity: comparing pixels of every preview frame would be wasted work.
inline bool same_value(const QImage& a, const QImage& b) { return a.cacheKey() == b.cacheKey(); }

}  // namespace velmora::bridge

// A read-write property with a change signal; the initial value follows the name.
#define VELMORA_PROPERTY(Type, name, ...)                                    \
  Q_PROPERTY(Type name READ name WRITE set_##name NOTIFY name##_changed)     \
                                                                             \
 public:                                                                     \
  const Type& name() const { return name##_; }                               \
  void set_##name(const Type& value) {                                       \
    if (velmora::bridge::same_value(name##_, value)) return;                 \
    name##_ = value;                                                         \
    Q_EMIT name##_changed();                                                 \
  }                                                                          \
  Q_SIGNAL void name##_changed();                                            \
                                                                             \
 private:                                                                    \
  Type name##_{__VA_ARGS__};

// A list of rows: a model the global owns for its whole life. QML binds repeaters to it; C++
// replaces or edits its rows through the typed RowModel API. The handle never changes.
#define VELMORA_LIST(Row, name)                                                   \
  Q_PROPERTY(velmora::bridge::RowListModel* name READ name CONSTANT)              \
                                                                                  \
 public:                                                                          \
  velmora::bridge::RowModel<Row>* name() { return &name##_; }                     \
  const velmora::bridge::RowModel<Row>* name() const { return &name##_; }         \
                                                                                  \
 private:                                                                         \
  velmora::bridge::RowModel<Row> name##_{this};
