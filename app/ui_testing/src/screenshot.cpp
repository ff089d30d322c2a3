#include "velmora/ui_testing/screenshot.hpp"

#include <QCoreApplication>
#include <QFileInfo>
#include <QQuickWindow>
#include <QTest>
#include <cstdlib>

namespace velmora::ui_testing {
namespace {

int channel_distance(QRgb a, QRgb b) {
  const int dr = std::abs(qRed(a) - qRed(b));
  const int dg = std::abs(qGreen(a) - qGreen(b));
  const int db = std::abs(qBlue(a) - qBlue(b));
  const int da = std::abs(qAlpha(a) - qAlpha(b));
  return std::max(std::max(dr, dg), std::max(db, da));
}

bool updating_baselines() { return qEnvironmentVariable("VELMORA_UPDATE_BASELINES") == QLatin1String("1"); }

}  // namespace

QImage grab_settled(QQuickWindow& window, const std::function<bool()>& settled, int timeout_ms) {
  QCoreApplication::sendPostedEvents();
  if (settled && !QTest::qWaitFor(settled, timeout_ms)) {
    qWarning("the window did not settle within %d ms", timeout_ms);
    return {};
  }
  return window.grabWindow();
}

QColor pixel(const QImage& image, QPoint at) { return QColor::fromRgba(image.pixel(at)); }

bool colour_matches(const QImage& image, QPoint at, const QColor& expected, int tolerance) {
  if (!image.rect().contains(at)) return false;
  return channel_distance(image.pixel(at), expected.rgba()) <= tolerance;
}

BaselineResult compare_with_baseline(const QImage& actual, const QString& baseline_path, int tolerance,
                                     double max_differing_fraction) {
  const QImage image = actual.convertToFormat(QImage::Format_ARGB32);
  if (!QFileInfo::exists(baseline_path)) {
    if (updating_baselines() && image.save(baseline_path)) return {true, QStringLiteral("baseline written"), 0};
    return {false, QStringLiteral("no baseline at %1 (VELMORA_UPDATE_BASELINES=1 writes it)").arg(baseline_path), 1};
  }
  const QImage baseline = QImage(baseline_path).convertToFormat(QImage::Format_ARGB32);
  BaselineResult result;
  if (baseline.size() != image.size()) {
    result.message = QStringLiteral("size %1x%2, baseline %3x%4")
                         .arg(image.width()).arg(image.height()).arg(baseline.width()).arg(baseline.height());
    result.differing_fraction = 1;
  } else {
    qint64 differing = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (channel_distance(image.pixel(x, y), baseline.pixel(x, y)) > tolerance) ++differing;
      }
    }
    result.differing_fraction = static_cast<double>(differing) / static_cast<double>(image.width() * image.height());
    result.ok = result.differing_fraction <= max_differing_fraction;
    result.message = QStringLiteral("%1 of the pixels differ by more than %2").arg(result.differing_fraction).arg(tolerance);
  }
  if (!result.ok && updating_baselines() && image.save(baseline_path)) return {true, QStringLiteral("baseline rewritten"), 0};
  if (!result.ok) image.save(QFileInfo(baseline_path).fileName().replace(QStringLiteral(".png"), QStringLiteral(".actual.png")));
  return result;
}

}  // namespace velmora::ui_testing
