#pragma once
// FrameImage (QML type of Velmora.Ui): draws a QImage property through the scene graph without
// copying its pixels on the UI thread. The preview's frames arrive as images that wrap the
// worker's shared buffer; this item hands that image straight to the window as a texture and
// keeps it alive while it is shown.
//
//   FrameImage { image: DropTargetState.preview_frame; anchors.fill: parent }
//
// The picture is contain-fitted: as large as fits inside the item, aspect kept, centred. An
// empty image draws nothing.

#include <QImage>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace velmora::ui {

class FrameImage : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QImage image READ image WRITE set_image NOTIFY image_changed)
  // Where the picture is drawn, in item coordinates (empty while there is none).
  Q_PROPERTY(QRectF painted_rect READ painted_rect NOTIFY painted_rect_changed)

 public:
  explicit FrameImage(QQuickItem* parent = nullptr);

  const QImage& image() const { return image_; }
  void set_image(const QImage& image);
  QRectF painted_rect() const { return painted_rect_; }

 Q_SIGNALS:
  void image_changed();
  void painted_rect_changed();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

 private:
  void update_painted_rect();

  QImage image_;
  QRectF painted_rect_;
  bool texture_stale_ = false;
};

}  // namespace velmora::ui
