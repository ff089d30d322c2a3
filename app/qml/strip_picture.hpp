#pragma once
// A picture handed over as a QImage (a filmstrip frame or a waveform tile), drawn stretched over
// the item or covering it with the overflow cropped.

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velmora::ui {

class StripPicture : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QImage image READ image WRITE set_image NOTIFY image_changed)
  Q_PROPERTY(bool cover READ cover WRITE set_cover NOTIFY cover_changed)

 public:
  explicit StripPicture(QQuickItem* parent = nullptr);

  QImage image() const { return image_; }
  void set_image(const QImage& image);
  bool cover() const { return cover_; }
  void set_cover(bool cover);

  void paint(QPainter* painter) override;

 Q_SIGNALS:
  void image_changed();
  void cover_changed();

 private:
  QImage image_;
  bool cover_ = false;
};

}  // namespace velmora::ui
