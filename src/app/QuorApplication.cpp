/*
 * Every event passes through notify inside a try block, so an exception from a handler reaches
 * App::Event_UnhandledException.
 */
#include "app/QuorApplication.h"

#include "app/App.h"

#include <exception>

QuorApplication::QuorApplication(int &argc, char **argv) : QApplication(argc, argv)
{
}

bool QuorApplication::notify(QObject *receiver, QEvent *event)
{
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    if (!App::instance()->Event_UnhandledException(std::current_exception()))
      std::terminate();
    // The exception was handled, so the event counts as delivered.
    return true;
  }
}
