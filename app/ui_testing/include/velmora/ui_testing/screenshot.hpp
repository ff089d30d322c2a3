#pragma once
// Screenshots of UI tests: exact colours at flat spots, and whole images against a committed
// baseline with a per-channel tolerance (fonts and anti-aliasing differ slightly between
// machines; flat areas do not).
//
// A missing or differing baseline is a failure, unless VELMORA_UPDATE_BASELINES=1, which
// (re)writes it. On a
// mismatch the actual image is written beside the build as <name>.actual.png for review.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <functional>

class QQuickWindow;

namespace velmora::ui_testing {

// The window as drawn once `settled` holds: the events already posted (queued UI closures,
// deferred deletions) run first, then the event loop runs until `settled` is true. A grab never
// waits a fixed time, which a loaded machine may outlast: whatever animates in the window belongs
// in `settled`. A null image (and a warning) when it has not settled within `timeout_ms`.
QImage grab_settled(QQuickWindow& window, const std::function<bool()>& settled = {}, int timeout_ms = 20000);

// The colour of one pixel, with alpha.
QColor pixel(const QImage& image, QPoint at);

// Whether every channel of the pixel is within `tolerance` of `expected`.
bool colour_matches(const QImage& image, QPoint at, const QColor& expected, int tolerance = 0);

struct BaselineResult {
  bool ok = false;
  QString message;  // why not, for the test's failure text
  double differing_fraction = 0;
};

// Compares with `baseline_path`: same size, and at most `max_differing_fraction` of the pixels
// differ by more than `tolerance` in some channel.
BaselineResult compare_with_baseline(const QImage& actual, const QString& baseline_path, int tolerance = 8,
                                     double max_differing_fraction = 0.01);

}  // namespace velmora::ui_testing
