// The media bins' rows and thumbnails.

#include "velmora/wiring/media_bin_link.hpp"

#include "velmora/library/media_naming.hpp"
#include "velmora/preview_port/timeline_rows.hpp"

namespace velmora::wiring {

namespace {

std::optional<std::uint64_t> media_number(const QString& id) {
  bool ok = false;
  const qulonglong n = id.toULongLong(&ok);
  if (!ok) return std::nullopt;
  return static_cast<std::uint64_t>(n);
}

std::uint64_t version_of(const QString& path) { return library::media_file_version(path.toStdString()); }

}  // namespace

QImage picture_image(const library::SharedPicture& picture) {
  if (!picture || picture->width == 0 || picture->height == 0 ||
      picture->pixels.size() < static_cast<std::size_t>(picture->width) * picture->height * 4) {
    return {};
  }
  auto* keep = new library::SharedPicture(picture);
  return QImage(
      picture->pixels.data(), static_cast<int>(picture->width), static_cast<int>(picture->height),
      static_cast<qsizetype>(picture->width) * 4, QImage::Format_RGBA8888,
      [](void* p) { delete static_cast<library::SharedPicture*>(p); }, keep);
}

QImage MediaBinLink::thumbnail_for(const QString& id, const QString& path) {
  const auto media = media_number(id);
  if (!media || caches_ == nullptr) return {};
  const std::uint64_t version = version_of(path);
  const auto shown = images_.find(*media);
  if (shown != images_.end() && shown->second.version == version) return shown->second.image;
  const library::SharedPicture picture = caches_->thumbnail_get(models::MediaId{*media}, version);
  if (!picture) return {};
  QImage image = picture_image(picture);
  images_[*media] = Shown{version, image};
  return image;
}

void MediaBinLink::show_rows(const worker::TimelineSnapshot& rows) {
  preview_port::MediaBinRows bins = preview_port::media_bin_rows(rows);
  for (QList<bridge::MediaBinItem>* list : {&bins.media, &bins.audio}) {
    for (bridge::MediaBinItem& item : *list) {
      item.thumbnail = thumbnail_for(item.id, item.path);
      item.has_thumbnail = !item.thumbnail.isNull();
    }
  }
  globals_.project_state().media_items()->assign(std::move(bins.media));
  globals_.project_state().audio_items()->assign(std::move(bins.audio));
}

void MediaBinLink::set_media_thumbnail(models::MediaId media, std::uint64_t version, const library::SharedPicture& picture) {
  const QImage image = picture_image(picture);
  images_[media.value] = Shown{version, image};
  const QString id = QString::number(media.value);
  for (bridge::RowModel<bridge::MediaBinItem>* list :
       {globals_.project_state().media_items(), globals_.project_state().audio_items()}) {
    for (int i = 0; i < list->count(); ++i) {
      const bridge::MediaBinItem& row = list->at(i);
      if (row.id != id || version_of(row.path) != version) continue;
      bridge::MediaBinItem updated = row;
      updated.thumbnail = image;
      updated.has_thumbnail = !image.isNull();
      list->set(i, std::move(updated));
    }
  }
}

void MediaBinLink::evict(models::MediaId media) {
  images_.erase(media.value);
  if (caches_ != nullptr && caches_->on_ui_thread()) (void)caches_->thumbnail_remove(media);
}

}  // namespace velmora::wiring
