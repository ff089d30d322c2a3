#include "frame_image.hpp"

#include <QQuickWindow>
#include <QSGImageNode>
#include <algorithm>

namespace velmora::ui {

FrameImage::FrameImage(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents, true); }

void FrameImage::set_image(const QImage& image) {
  // Frames are compared by identity: a new delivery is a new image.
  if (image.cacheKey() == image_.cacheKey()) return;
  image_ = image;
  texture_stale_ = true;
  update_painted_rect();
  update();
  Q_EMIT image_changed();
}

void FrameImage::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
  QQuickItem::geometryChange(new_geometry, old_geometry);
  update_painted_rect();
  update();
}

void FrameImage::update_painted_rect() {
  QRectF r;
  if (!image_.isNull() && width() > 0 && height() > 0) {
    const double s = std::min(width() / image_.width(), height() / image_.height());
    const double w = image_.width() * s;
    const double h = image_.height() * s;
    r = QRectF((width() - w) / 2, (height() - h) / 2, w, h);
  }
  if (r == painted_rect_) return;
  painted_rect_ = r;
  Q_EMIT painted_rect_changed();
}

QSGNode* FrameImage::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  auto* node = static_cast<QSGImageNode*>(old);
  if (image_.isNull() || painted_rect_.isEmpty() || window() == nullptr) {
    delete node;
    return nullptr;
  }
  if (node == nullptr) {
    node = window()->createImageNode();
    node->setOwnsTexture(true);
    texture_stale_ = true;
  }
  if (texture_stale_) {
    // The texture holds a reference to the image's pixels (no copy on this thread); the old
    // texture goes with the node's ownership.
    node->setTexture(window()->createTextureFromImage(image_));
    texture_stale_ = false;
  }
  node->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
  node->setRect(painted_rect_);
  return node;
}

}  // namespace velmora::ui
