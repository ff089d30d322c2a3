#pragma once
// What the bridge needs of the workers, kept narrow so that tests plug in fakes and later issues
// wire the real workers:
//
// - CallbackPort receives every fire-and-forget UI callback (a signal of a UI global) as one
//   UiCall. The preview worker's port turns ProjectState, InspectorState, EffectsState … calls into
//   preview commands, the agent's port AssistantState calls into agent requests, the settings
//   port CacheSettingsState calls into settings operations; each from its own table keyed by the
//   callback's canonical name. CallbackRouter (callback_router.hpp) does the connecting.
// - FilePicker opens the native file dialogs; tests answer with paths of their own and never
//   meet a real dialog.
// - Callbacks that return a value have a Handler each on their global (handler.hpp).

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace velmora::bridge {

struct UiCall {
  QString global;    // "ProjectState"
  QString callback;  // "split_clip"
  QVariantList args; // the callback's arguments in order
};

class CallbackPort {
 public:
  virtual ~CallbackPort() = default;
  // Runs on the UI thread, inside the callback's invocation; must not block.
  virtual void call(const UiCall& call) = 0;
};

struct FilePickRequest {
  enum class Kind { OpenFile, OpenFiles, Folder, SaveFile };
  Kind kind = Kind::OpenFile;
  QString title;
  QStringList name_filters;  // "Video files (*.mp4 *.mov)"
  QString start_folder;
  QString suggested_name;    // SaveFile only
};

class FilePicker {
 public:
  virtual ~FilePicker() = default;
  // Shows the dialog without blocking; `done` runs on the UI thread with the chosen paths, or
  // with none when the user cancelled.
  virtual void pick(const FilePickRequest& request, std::function<void(QStringList paths)> done) = 0;
};

}  // namespace velmora::bridge
