#include "strip_picture.hpp"

#include <QPainter>

namespace velmora::ui {

StripPicture::StripPicture(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void StripPicture::set_image(const QImage& image) {
  if (image.cacheKey() == image_.cacheKey()) return;
  image_ = image;
  update();
  Q_EMIT image_changed();
}

void StripPicture::set_cover(bool cover) {
  if (cover == cover_) return;
  cover_ = cover;
  update();
  Q_EMIT cover_changed();
}

void StripPicture::paint(QPainter* painter) {
  if (image_.isNull() || width() <= 0 || height() <= 0) return;
  const QRectF target(0, 0, width(), height());
  QRectF source(image_.rect());
  if (cover_) {
    // Keep the picture's aspect: crop whichever side overflows, centred.
    const double scale = std::max(width() / source.width(), height() / source.height());
    const QSizeF seen(width() / scale, height() / scale);
    source = QRectF(QPointF((source.width() - seen.width()) / 2, (source.height() - seen.height()) / 2), seen);
  }
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->drawImage(target, image_, source);
}

}  // namespace velmora::ui
