// The desktop application object of the framework. An exception that escapes
// an event handler ends here and goes to App::Event_UnhandledException.
#pragma once

#include <QApplication>

class QuorApplication : public QApplication
{
  Q_OBJECT
public:
  QuorApplication(int &argc, char **argv);
  bool notify(QObject *receiver, QEvent *event) override;
};
