#pragma once
// A termination request from outside (SIGTERM when the desktop session ends, SIGINT from the
// terminal) ends the event loop the ordinary way, so the shut-down order still runs and the
// preview worker still writes a pending autosave. The signal handler only writes one byte to a
// pipe; the UI thread reads it.

class QObject;

namespace velmora::app {

// Installs the handlers; the quit happens on `context`'s thread. Call once, after the
// application object exists.
void quit_on_termination_signals(QObject& context);

}  // namespace velmora::app
