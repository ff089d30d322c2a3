// Native file dialogs through Qt Quick's FileDialog and FolderDialog.

#include "velmora/wiring/quick_file_picker.hpp"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QDir>
#include <QUrl>

#include "dialog_watcher.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"
#include "wiring_texts.hpp"

namespace velmora::wiring {

namespace {

constexpr const char* kFileDialog = "import QtQuick\nimport QtQuick.Dialogs\nFileDialog {}\n";
constexpr const char* kFolderDialog = "import QtQuick\nimport QtQuick.Dialogs\nFolderDialog {}\n";

// FileDialog.fileMode: OpenFile 0, OpenFiles 1, SaveFile 2.
int file_mode(bridge::FilePickRequest::Kind kind) {
  switch (kind) {
    case bridge::FilePickRequest::Kind::OpenFiles: return 1;
    case bridge::FilePickRequest::Kind::SaveFile: return 2;
    case bridge::FilePickRequest::Kind::OpenFile:
    case bridge::FilePickRequest::Kind::Folder: break;
  }
  return 0;
}

QStringList chosen_paths(QObject* dialog, bool folder) {
  QStringList paths;
  if (folder) {
    const QUrl url = dialog->property("selectedFolder").toUrl();
    if (!url.isEmpty()) paths.push_back(url.toLocalFile());
    return paths;
  }
  for (const QUrl& url : dialog->property("selectedFiles").value<QList<QUrl>>()) paths.push_back(url.toLocalFile());
  if (paths.isEmpty()) {
    const QUrl one = dialog->property("selectedFile").toUrl();
    if (!one.isEmpty()) paths.push_back(one.toLocalFile());
  }
  return paths;
}

}  // namespace

void QuickFilePicker::pick(const bridge::FilePickRequest& request, std::function<void(QStringList paths)> done) {
  const bool folder = request.kind == bridge::FilePickRequest::Kind::Folder;
  QQmlComponent component(&engine_);
  component.setData(folder ? kFolderDialog : kFileDialog, QUrl());
  QObject* dialog = component.create();
  if (dialog == nullptr) {
    core::log_error(texts::kTarget, core::fill(texts::kLogImportDialogFailed, {component.errorString().toStdString()}));
    done({});
    return;
  }
  dialog->setParent(&engine_);
  dialog->setProperty("title", request.title);
  if (parent_) dialog->setProperty("parentWindow", QVariant::fromValue(parent_.data()));
  if (!folder) {
    dialog->setProperty("fileMode", file_mode(request.kind));
    dialog->setProperty("nameFilters", request.name_filters);
  }
  if (!request.start_folder.isEmpty()) dialog->setProperty("currentFolder", QUrl::fromLocalFile(request.start_folder));
  if (request.kind == bridge::FilePickRequest::Kind::SaveFile && !request.suggested_name.isEmpty()) {
    const QString folder_path = request.start_folder.isEmpty() ? QDir::currentPath() : request.start_folder;
    dialog->setProperty("selectedFile", QUrl::fromLocalFile(QDir(folder_path).filePath(request.suggested_name)));
  }
  new DialogWatcher(dialog, [dialog, folder, done = std::move(done)](bool accepted) {
    const QStringList paths = accepted ? chosen_paths(dialog, folder) : QStringList();
    dialog->deleteLater();
    done(paths);
  });
  QMetaObject::invokeMethod(dialog, "open");
}

}  // namespace velmora::wiring
