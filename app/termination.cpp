// Termination signals as an ordinary quit.

#include "termination.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

namespace velmora::app {

namespace {

int g_pipe[2] = {-1, -1};

void on_signal(int) {
  const char byte = 1;
  (void)::write(g_pipe[1], &byte, 1);  // async-signal-safe; a full pipe already holds a request
}

}  // namespace

void quit_on_termination_signals(QObject& context) {
  if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;  // without it, the default handling stays
  auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, &context);
  QObject::connect(notifier, &QSocketNotifier::activated, &context, [] {
    char buffer[16];
    while (::read(g_pipe[0], buffer, sizeof buffer) > 0) {
    }
    // exit(), not quit(): quit() first asks the window to close, which the window answers with
    // its own close (back to the launch screen, or the saving quit).
    QCoreApplication::exit(0);
  });
  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

}  // namespace velmora::app
